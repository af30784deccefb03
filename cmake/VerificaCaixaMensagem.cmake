# Fails when a source file of the cores named (their folders under FONTES, gui/ left out) includes
# the program's message box (controles/CaixaMensagem.h, or a CaixaMensagem.h brought back into
# nucleo or one of its folders, below the windows): a core returns its refusals and failures, and
# the window that called it shows them. Run by CTest:
#   cmake -DFONTES=<folder holding the layers> -DCAMADAS=<cores, separated by commas>
#         -P VerificaCaixaMensagem.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v FONTES CAMADAS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "VerificaCaixaMensagem: falta -D${v}")
  endif()
endforeach()
string(REPLACE "," ";" camadas "${CAMADAS}")
set(falhas 0)
foreach(c IN LISTS camadas)
  file(GLOB_RECURSE arquivos RELATIVE "${FONTES}" "${FONTES}/${c}/*.h" "${FONTES}/${c}/*.cpp")
  list(FILTER arquivos EXCLUDE REGEX "^${c}/gui/")
  list(SORT arquivos)
  foreach(a IN LISTS arquivos)
    file(STRINGS "${FONTES}/${a}" achados REGEX "^[ \t]*#[ \t]*include[ \t]*\"(nucleo/([a-z_]+/)?|controles/)CaixaMensagem\\.h\"")
    if(achados)
      message(SEND_ERROR "${a}: inclui a caixa de mensagem")
      math(EXPR falhas "${falhas} + 1")
    endif()
  endforeach()
endforeach()
if(falhas GREATER 0)
  message(FATAL_ERROR "${falhas} núcleos abrem a caixa de mensagem")
endif()
message(STATUS "caixa de mensagem ok")
