# The folder of a ctest run's prepared fixtures (tests/suporte/ExecucaoPreparados.cmake), run by
# ctest as the "preparados" fixture: ACAO=cria makes PASTA, ACAO=remove removes it.
#
# A run that was stopped never removed its folder. So the run's first test makes its folder with a
# note of the run's ctest process (its number and its start, which a later process with the same
# number does not share), and removes the folders beside it whose run is over: those whose process
# is gone, and any without a note (a folder being made has a name of its own until it has one).

# A process's start, from /proc/<pid>/stat (the 22nd field; the second, the name in parentheses,
# may hold blanks); empty when there is no such process.
function(inicio_do_processo pid saida)
  set(${saida} "" PARENT_SCOPE)
  if(NOT pid MATCHES "^[0-9]+$" OR NOT EXISTS "/proc/${pid}/stat")
    return()
  endif()
  file(READ "/proc/${pid}/stat" estado)
  if(estado MATCHES "^.*\\) [A-Za-z] (.*)$")
    string(REPLACE " " ";" campos "${CMAKE_MATCH_1}")
    # The fields after the state: the 22nd of the line is the 19th of these.
    list(LENGTH campos n)
    if(n GREATER 18)
      list(GET campos 18 inicio)
      set(${saida} "${inicio}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Whether the run a folder's note names is over.
function(execucao_acabou pasta saida)
  set(${saida} TRUE PARENT_SCOPE)
  if(NOT EXISTS "${pasta}/execucao")
    return()
  endif()
  file(STRINGS "${pasta}/execucao" nota LIMIT_COUNT 1)
  if(nota MATCHES "^([0-9]+) ([0-9]+)$")
    set(inicio_anotado "${CMAKE_MATCH_2}")
    inicio_do_processo("${CMAKE_MATCH_1}" inicio)
    if(inicio STREQUAL inicio_anotado)
      set(${saida} FALSE PARENT_SCOPE)
    endif()
  endif()
endfunction()

if(NOT PASTA)
  message(FATAL_ERROR "PASTA não definida")
endif()

if(ACAO STREQUAL "remove")
  file(REMOVE_RECURSE "${PASTA}")
  return()
endif()
if(NOT ACAO STREQUAL "cria")
  message(FATAL_ERROR "ACAO desconhecida: ${ACAO}")
endif()

# The run: this process's parent, ctest.
file(READ "/proc/self/stat" estado)
if(NOT estado MATCHES "^([0-9]+) .*\\) [A-Za-z] ([0-9]+) ")
  message(FATAL_ERROR "/proc/self/stat ilegível: ${estado}")
endif()
set(proprio "${CMAKE_MATCH_1}")
set(ctest "${CMAKE_MATCH_2}")
inicio_do_processo("${ctest}" inicio)

get_filename_component(raiz "${PASTA}" DIRECTORY)
get_filename_component(nome "${PASTA}" NAME)
# Made under a name of its own, with its note, and renamed: a folder of the root with its name
# has its note.
set(nova "${raiz}/.${nome}.${proprio}")
file(REMOVE_RECURSE "${nova}" "${PASTA}")
file(MAKE_DIRECTORY "${nova}")
file(WRITE "${nova}/execucao" "${ctest} ${inicio}\n")
file(RENAME "${nova}" "${PASTA}")

file(GLOB entradas LIST_DIRECTORIES true "${raiz}/*" "${raiz}/.*")
foreach(entrada IN LISTS entradas)
  get_filename_component(outro "${entrada}" NAME)
  if(outro STREQUAL nome OR outro STREQUAL "." OR outro STREQUAL "..")
    continue()
  endif()
  if(outro MATCHES "^\\..*\\.([0-9]+)$")
    # Being made by a process that may still be at it.
    inicio_do_processo("${CMAKE_MATCH_1}" vivo)
    if(vivo)
      continue()
    endif()
  else()
    execucao_acabou("${entrada}" acabou)
    if(NOT acabou)
      continue()
    endif()
  endif()
  file(REMOVE_RECURSE "${entrada}")
endforeach()
