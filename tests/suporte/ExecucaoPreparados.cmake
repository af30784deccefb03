# Read by ctest when a run starts, before the suites' lists, with RAIZ and CMAKE_EXE set: the
# folder of this run's prepared fixtures (tests/suporte/PastaProgramaTemp.cpp), below RAIZ under a
# name of its own, in TOLV_EXECUCAO_PREPARADOS, which the suites hand to their processes. Another
# run in the same build tree, at the same time, has another folder: neither touches the other's.
# The "preparados" fixture makes the folder before the run's first suite and removes it after its
# last (tests/suporte/PastaExecucao.cmake).

if(NOT DEFINED TOLV_EXECUCAO_PREPARADOS)
  string(TIMESTAMP agora "%Y%m%d%H%M%S")
  string(RANDOM LENGTH 12 ALPHABET 0123456789abcdef sorte)
  set(TOLV_EXECUCAO_PREPARADOS "${RAIZ}/${agora}-${sorte}")
endif()

add_test([=[Fixtures.RunFolderMade]=] "${CMAKE_EXE}" "-DPASTA=${TOLV_EXECUCAO_PREPARADOS}" -DACAO=cria
  -P "${CMAKE_CURRENT_LIST_DIR}/PastaExecucao.cmake")
set_tests_properties([=[Fixtures.RunFolderMade]=] PROPERTIES FIXTURES_SETUP preparados)
add_test([=[Fixtures.RunFolderRemoved]=] "${CMAKE_EXE}" "-DPASTA=${TOLV_EXECUCAO_PREPARADOS}" -DACAO=remove
  -P "${CMAKE_CURRENT_LIST_DIR}/PastaExecucao.cmake")
set_tests_properties([=[Fixtures.RunFolderRemoved]=] PROPERTIES FIXTURES_CLEANUP preparados)
