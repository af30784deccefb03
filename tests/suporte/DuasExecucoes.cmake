# Two ctest runs at once in one build tree, each with the "preparados" fixture of
# ExecucaoPreparados.cmake: neither empties nor removes the other's folder, and the folders of
# runs that are over go. The tree ARVORE holds one test beside the fixture, run by both: it writes
# which run it is into its run's folder. The first run's test waits there until the second run has
# made its folder, written in it, and ended (its folder removed); then it finds its own note still
# in its folder. Prints "duas execuções ok".
#
#   cmake -DARVORE=<folder> -DCTEST=<ctest> -P DuasExecucoes.cmake
#
# MODO=segunda and MODO=trabalho are its own parts: the second run, started once the first is in
# its test, and the test.

set(sinais "${ARVORE}/sinais")
set(raiz "${ARVORE}/preparados")

# Waits for a file, up to `segundos`.
function(espera arquivo segundos)
  math(EXPR voltas "${segundos} * 10")
  foreach(i RANGE ${voltas})
    if(EXISTS "${arquivo}")
      return()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
  endforeach()
  message(FATAL_ERROR "${arquivo} não apareceu em ${segundos} s")
endfunction()

if(MODO STREQUAL "trabalho")
  set(PAPEL "$ENV{PAPEL}")
  set(pasta "$ENV{TOLV_TESTE_PREPARADOS}")
  if(NOT IS_DIRECTORY "${pasta}")
    message(FATAL_ERROR "a pasta da execução ${PAPEL} não existe: '${pasta}'")
  endif()
  file(GLOB alheios "${pasta}/nota-*")
  if(alheios)
    message(FATAL_ERROR "a execução ${PAPEL} vê na sua pasta: ${alheios}")
  endif()
  file(WRITE "${pasta}/nota-${PAPEL}" "${PAPEL}")
  if(PAPEL STREQUAL "primeira")
    file(WRITE "${sinais}/primeira-no-teste" "${pasta}")
    espera("${sinais}/segunda-terminada" 120)
    if(NOT EXISTS "${pasta}/nota-primeira")
      message(FATAL_ERROR "a segunda execução levou a pasta da primeira: ${pasta}")
    endif()
  endif()
  return()
endif()

if(MODO STREQUAL "segunda")
  espera("${sinais}/primeira-no-teste" 120)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env PAPEL=segunda "${CTEST}" --test-dir "${ARVORE}" -Q
                          --output-on-failure --output-log "${ARVORE}/segunda.log"
                  RESULT_VARIABLE resultado)
  file(WRITE "${sinais}/segunda-terminada" "${resultado}")
  return()
endif()

# The tree: the fixture as the build's tests have it, and the test, which hands its run's folder
# to its process as the suites do.
file(REMOVE_RECURSE "${ARVORE}")
file(MAKE_DIRECTORY "${sinais}" "${raiz}")
get_filename_component(suporte "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
file(WRITE "${ARVORE}/CTestTestfile.cmake"
  "set(RAIZ [=[${raiz}]=])\n"
  "set(CMAKE_EXE [=[${CMAKE_COMMAND}]=])\n"
  "include([=[${suporte}/ExecucaoPreparados.cmake]=])\n"
  "add_test(Trabalho [=[${CMAKE_COMMAND}]=] -DMODO=trabalho [=[-DARVORE=${ARVORE}]=]\n"
  "  -P [=[${CMAKE_CURRENT_LIST_FILE}]=])\n"
  "set_tests_properties(Trabalho PROPERTIES FIXTURES_REQUIRED preparados\n"
  "  ENVIRONMENT \"TOLV_TESTE_PREPARADOS=\${TOLV_EXECUCAO_PREPARADOS}\")\n")
# The folders of runs that are over: one whose ctest is gone (no process bears that number), and
# one of an older layout, with no note.
file(WRITE "${raiz}/morta/execucao" "4194305 1\n")
file(WRITE "${raiz}/antiga/programa/arquivo" "")

# The first run, and beside it the part that starts the second once the first is in its test.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env PAPEL=primeira "${CTEST}" --test-dir "${ARVORE}" -Q --output-on-failure
          --output-log "${ARVORE}/primeira.log"
  COMMAND "${CMAKE_COMMAND}" -DMODO=segunda "-DARVORE=${ARVORE}" "-DCTEST=${CTEST}" -P "${CMAKE_CURRENT_LIST_FILE}"
  RESULTS_VARIABLE resultados)

set(falhas "")
foreach(papel primeira segunda)
  if(EXISTS "${ARVORE}/${papel}.log")
    file(READ "${ARVORE}/${papel}.log" log)
  else()
    set(log "(sem log)")
  endif()
  if(NOT log MATCHES "100% tests passed")
    string(APPEND falhas "execução ${papel}:\n${log}\n")
  endif()
endforeach()
if(NOT resultados STREQUAL "0;0")
  string(APPEND falhas "resultados: ${resultados}\n")
endif()
file(GLOB restantes LIST_DIRECTORIES true "${raiz}/*" "${raiz}/.*")
list(FILTER restantes EXCLUDE REGEX "/\\.\\.?$")
if(restantes)
  string(APPEND falhas "restaram: ${restantes}\n")
endif()
if(falhas)
  message(FATAL_ERROR "${falhas}")
endif()
message("duas execuções ok")
