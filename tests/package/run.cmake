# Installs the built library into a scratch prefix, then configures, builds and runs a small
# host project that uses find_package(Vantrel) and links Vantrel::vantrel.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(host_flags "")
if(SANITIZE)
  # A sanitized library needs a sanitized host.
  set(host_flags "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer -B ${WORK_DIR}/build
                        -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix ${host_flags}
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
