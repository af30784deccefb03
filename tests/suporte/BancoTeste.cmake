# A shipped database as the tests copy it: forced writes off and a small cache. Written under a
# temporary name and renamed when complete, as the shipped ones are.
set(temp "${SAIDA}.novo")
file(REMOVE "${temp}")
get_filename_component(pasta "${SAIDA}" DIRECTORY)
file(MAKE_DIRECTORY "${pasta}")
file(COPY_FILE "${ENTRADA}" "${temp}")
# gfix takes one of these a call.
foreach(opcao "-write;async" "-buffers;${PAGINAS}")
  execute_process(COMMAND "${GFIX}" ${opcao} -user SYSDBA -password quintapel "${temp}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(NOT rc EQUAL 0)
    file(REMOVE "${temp}")
    message(FATAL_ERROR "gfix ${opcao} ${ENTRADA}: ${saida}")
  endif()
endforeach()
file(RENAME "${temp}" "${SAIDA}")
