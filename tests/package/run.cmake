# Installs the built library into a scratch prefix, then configures, builds and runs a small
# host project that uses find_package(Vantrel 0.1) on its compiler's default standard and
# includes the headers as <vantrel/...>; then checks that a newer version than the package's
# is refused.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(host_flags -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(SANITIZE)
  # A sanitized library needs a sanitized host.
  list(APPEND host_flags "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer -B ${WORK_DIR}/build
                        -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix ${host_flags}
                        -DEXPECT_DESIGNER_PLUGIN=${DESIGNER_PLUGIN}
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the host project failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the host project failed: ${rc}")
endif()
execute_process(COMMAND ${WORK_DIR}/build/vantrel_consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc)
  message(FATAL_ERROR "the host program failed: ${rc} ${out}")
endif()
message(STATUS "host program printed: ${out}")

# A host that needs a later version than the installed one is told so at configure time.
foreach(requested 0.2 1.0)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/version
                          -B ${WORK_DIR}/version-${requested} -G ${GENERATOR}
                          -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                          -DREQUESTED_VERSION=${requested}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc)
    message(FATAL_ERROR "find_package(Vantrel ${requested}) accepted the installed package")
  endif()
  if(NOT err MATCHES "compatible with requested version")
    message(FATAL_ERROR "find_package(Vantrel ${requested}) failed for another reason:\n${err}")
  endif()
endforeach()
