# Read by ctest, after the include file that tolv_suites_gtest writes has set PROGRAMA, LISTA,
# RESULTADOS, AMBIENTE, CMAKE_EXE and PARTES ("Suite=parts;..."). Starting a test program (Qt, the database engine) costs more
# than most of its cases, so each suite of cases runs in one process rather than each case in its
# own. The suites are listed again whenever the program is newer than the list. A suite's ctest test
# is named "<folder>:<suite>" (nucleo:Catalogue); a failing case is named in its output
# ("[  FAILED  ] Suite.Case", or the last "[ RUN      ]" line when the process died) and in the
# summary of scripts/test. A suite named in PARTES runs as that many tests, GoogleTest's shards of
# its cases ("<folder>:<suite>/1de3"), so that a long suite does not hold one process for long.
# Every suite shares the run's prepared fixtures: the "preparados" fixture and the folder in
# TOLV_EXECUCAO_PREPARADOS, both of tests/suporte/ExecucaoPreparados.cmake.

set(suites_arquivo "${LISTA}.cmake")
if(NOT EXISTS "${PROGRAMA}")
  get_filename_component(nome "${PROGRAMA}" NAME)
  add_test("${nome}.NaoCompilado" "${PROGRAMA}")
  return()
endif()

# The list's first line says which parts and environment it was made with: others make it again.
set(cabecalho "# partes: ${PARTES}; ambiente: ${AMBIENTE}")
set(lido "")
if(EXISTS "${suites_arquivo}")
  file(STRINGS "${suites_arquivo}" lido LIMIT_COUNT 1)
endif()
if(NOT lido STREQUAL cabecalho OR "${PROGRAMA}" IS_NEWER_THAN "${suites_arquivo}")
  execute_process(COMMAND "${PROGRAMA}" --gtest_list_tests
    RESULT_VARIABLE lista_rc OUTPUT_VARIABLE lista ERROR_VARIABLE lista_erro TIMEOUT 120)
  if(NOT lista_rc EQUAL 0)
    # A test that fails with what the program said, rather than no test at all; no list is
    # kept, so the next run lists again.
    get_filename_component(nome "${PROGRAMA}" NAME)
    add_test("${nome}.NaoLista" "${CMAKE_EXE}" -E echo "${PROGRAMA} --gtest_list_tests: ${lista_rc} ${lista_erro}")
    set_tests_properties("${nome}.NaoLista" PROPERTIES FAIL_REGULAR_EXPRESSION ".")
    return()
  else()
    # "Suite." lines, each followed by its "  Case" lines; parameters come after a '#'.
    string(REPLACE ";" "\\;" lista "${lista}")
    string(REPLACE "\n" ";" lista "${lista}")
    set(suites "")
    set(atual "")
    foreach(linha IN LISTS lista)
      string(REGEX REPLACE " *#.*$" "" linha "${linha}")
      if(linha MATCHES "^([^ ].*)\\.$")
        set(atual "${CMAKE_MATCH_1}")
        list(APPEND suites "${atual}")
        set(casos_${atual} 0)
      elseif(linha MATCHES "^  [^ ]" AND NOT atual STREQUAL "")
        math(EXPR casos_${atual} "${casos_${atual}} + 1")
      endif()
    endforeach()
    # Two programs may hold suites of the same name: the test's name starts with its program's folder.
    get_filename_component(programa "${PROGRAMA}" NAME)
    string(REGEX REPLACE "^testes_" "" programa "${programa}")
    set(texto "${cabecalho}\n")
    foreach(parte IN LISTS PARTES)
      if(parte MATCHES "^(.+)=([0-9]+)$")
        set(partes_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      endif()
    endforeach()
    # A suite kept out of the run (DISABLED_) is no test: its program would run nothing.
    list(FILTER suites EXCLUDE REGEX "^DISABLED_")
    foreach(suite IN LISTS suites)
      set(total 1)
      if(DEFINED partes_${suite})
        set(total ${partes_${suite}})
      endif()
      math(EXPR ultima "${total} - 1")
      foreach(indice RANGE ${ultima})
        set(teste "${programa}:${suite}")
        set(ambiente "${AMBIENTE}")
        if(total GREATER 1)
          math(EXPR numero "${indice} + 1")
          string(APPEND teste "/${numero}de${total}")
          string(APPEND ambiente ";GTEST_TOTAL_SHARDS=${total};GTEST_SHARD_INDEX=${indice}")
        endif()
        # The report's file is named after the test: parameterized suites carry a '/'.
        string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" relatorio "${teste}")
        string(APPEND texto
          "add_test([=[${teste}]=] [=[${PROGRAMA}]=] [=[--gtest_filter=${suite}.*]=] "
          "[=[--gtest_output=xml:${RESULTADOS}/${relatorio}.xml]=] --gtest_color=no)\n"
          "set_tests_properties([=[${teste}]=] PROPERTIES ENVIRONMENT \"${ambiente}\" "
          "COST ${casos_${suite}} FIXTURES_REQUIRED preparados)\n")
      endforeach()
    endforeach()
    file(WRITE "${suites_arquivo}" "${texto}")
  endif()
endif()
include("${suites_arquivo}")
