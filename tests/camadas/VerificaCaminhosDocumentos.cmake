# Fails when a document names in backticks a path of the repository that does not exist, so that a
# file renamed or removed does not leave the documents pointing at nothing. A path is a backticked
# text that starts with src/, tests/, bench/, scripts/ or cmake/, or with a folder of src/ (a
# library: "entrega/TfoGravacao", read under src/). What follows a space (a command's arguments) or
# "::" (a member) is left out; the extension may be left out, a "*" matches as in a glob; a path
# holding a placeholder ("<area>/X.h") names no file. Run by CTest:
#   cmake -DRAIZ=<repository root> -DDOCUMENTOS=<documents, separated by commas, under RAIZ>
#         -P VerificaCaminhosDocumentos.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v RAIZ DOCUMENTOS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "VerificaCaminhosDocumentos: falta -D${v}")
  endif()
endforeach()
get_filename_component(RAIZ "${RAIZ}" ABSOLUTE)

file(GLOB bibliotecas LIST_DIRECTORIES true RELATIVE "${RAIZ}/src" "${RAIZ}/src/*")
list(FILTER bibliotecas EXCLUDE REGEX "\\.")
list(JOIN bibliotecas "|" bibliotecas)
set(raizes "src|tests|bench|scripts|cmake")

string(REPLACE "," ";" documentos "${DOCUMENTOS}")
set(falhas 0)
foreach(d IN LISTS documentos)
  file(READ "${RAIZ}/${d}" texto)
  # Brackets would break the list that the matches make.
  string(REPLACE "[" "(" texto "${texto}")
  string(REPLACE "]" ")" texto "${texto}")
  string(REPLACE ";" "," texto "${texto}")
  string(REGEX MATCHALL "`[^`\n]+`" nomes "${texto}")
  list(REMOVE_DUPLICATES nomes)
  foreach(n IN LISTS nomes)
    string(REGEX REPLACE "^`|`$" "" n "${n}")
    string(REGEX REPLACE "[ (].*$|::.*$" "" caminho "${n}")
    if(caminho MATCHES "[<>]" OR NOT caminho MATCHES "/")
      continue()
    endif()
    if(caminho MATCHES "^(${raizes})(/|$)")
      set(base "${RAIZ}/${caminho}")
    elseif(bibliotecas AND caminho MATCHES "^(${bibliotecas})/")
      set(base "${RAIZ}/src/${caminho}")
    else()
      continue()
    endif()
    string(REGEX REPLACE "/$" "" base "${base}")
    file(GLOB achados LIST_DIRECTORIES true "${base}" "${base}.*")
    if(NOT achados)
      message("Caminho que não existe: ${d}: `${n}`")
      math(EXPR falhas "${falhas} + 1")
    endif()
  endforeach()
endforeach()

if(falhas GREATER 0)
  message(FATAL_ERROR "${falhas} caminhos que não existem")
endif()
message("Caminhos dos documentos existem: ${DOCUMENTOS}")
