# Installs the library's headers under include/vantrel/<folder>/, with their includes of each
# other rewritten from the in-tree form ("model/ganttrow.h", "vantrel_export.h") to the host form
# (<vantrel/model/ganttrow.h>), so that a host needs only include/ on its include path.
# Runs at install time; the caller sets VANTREL_HEADER_SOURCE_DIR, VANTREL_HEADER_STAGE_DIR,
# VANTREL_HEADER_FOLDERS and VANTREL_HEADER_DESTINATION (relative to the install prefix).

set(folder_alternatives "${VANTREL_HEADER_FOLDERS}")
string(REPLACE ";" "|" folder_alternatives "${folder_alternatives}")
set(include_pattern "#([ \t]*)include([ \t]*)[\"<](((${folder_alternatives})/[^\">]+)|vantrel_export\\.h)[\">]")

file(REMOVE_RECURSE "${VANTREL_HEADER_STAGE_DIR}")
foreach(folder IN LISTS VANTREL_HEADER_FOLDERS)
  file(GLOB headers "${VANTREL_HEADER_SOURCE_DIR}/${folder}/*.h")
  set(staged)
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(READ "${header}" text)
    string(REGEX REPLACE "${include_pattern}" "#\\1include\\2<vantrel/\\3>" text "${text}")
    file(WRITE "${VANTREL_HEADER_STAGE_DIR}/${folder}/${name}" "${text}")
    list(APPEND staged "${VANTREL_HEADER_STAGE_DIR}/${folder}/${name}")
  endforeach()
  if(staged)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VANTREL_HEADER_DESTINATION}/${folder}"
         TYPE FILE FILES ${staged})
  endif()
endforeach()
