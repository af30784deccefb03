# moc must run again when a file joins a target: Ninja's autogen step does not notice that by
# itself, so its stamp goes when the list of files changed since the last configure.
function(tolv_autogen_atual nome lista)
  set(arquivo_lista "${CMAKE_CURRENT_BINARY_DIR}/${nome}_fontes.txt")
  set(anterior "")
  if(EXISTS "${arquivo_lista}")
    file(READ "${arquivo_lista}" anterior)
  endif()
  if(NOT anterior STREQUAL lista)
    file(WRITE "${arquivo_lista}" "${lista}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${nome}_autogen/timestamp")
  endif()
endfunction()

set(TOLV_PASTA_CABECALHOS "${CMAKE_BINARY_DIR}/camadas")

# A library linked as "$<LINK_LIBRARY:SEMPRE,...>" stays among the libraries a program loads even
# when the program names none of its symbols (the linker drops those by default here).
set(CMAKE_LINK_LIBRARY_USING_SEMPRE "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_SEMPRE_SUPPORTED TRUE)

# Makes <destino>/<prefixo> show the folder <origem>: one link to it, or, with EXCETO, a folder of
# links to each of its entries but those. Works over what an earlier configuration left there in
# either shape, and never writes, through a link, into the sources.
function(tolv_liga_pasta destino prefixo origem)
  cmake_parse_arguments(A "" "" "EXCETO" ${ARGN})
  file(MAKE_DIRECTORY "${destino}")
  set(pasta "${destino}/${prefixo}")
  if(IS_SYMLINK "${pasta}")
    # A link to the whole folder: everything below it would go into the sources.
    file(REMOVE "${pasta}")
  elseif(IS_DIRECTORY "${pasta}")
    # Only the links go, one by one: never a recursive removal through a link into the sources.
    file(GLOB antigos LIST_DIRECTORIES true "${pasta}/*")
    foreach(a IN LISTS antigos)
      if(IS_SYMLINK "${a}")
        file(REMOVE "${a}")
      endif()
    endforeach()
    if(NOT A_EXCETO)
      file(GLOB restantes LIST_DIRECTORIES true "${pasta}/*")
      if(NOT restantes)
        file(REMOVE_RECURSE "${pasta}")
      endif()
    endif()
  endif()
  if(NOT A_EXCETO)
    file(CREATE_LINK "${origem}" "${pasta}" SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY "${pasta}")
  file(GLOB entradas LIST_DIRECTORIES true RELATIVE "${origem}" "${origem}/*")
  foreach(e IN LISTS entradas)
    if(e STREQUAL "CMakeLists.txt" OR e IN_LIST A_EXCETO)
      continue()
    endif()
    file(CREATE_LINK "${origem}/${e}" "${pasta}/${e}" SYMBOLIC)
  endforeach()
endfunction()

# A layer's headers are reached as "<layer>/X.h" only through an include folder of its own in the
# build tree, holding links to its sources; a target gets that folder only from the layers it
# links. So an include of a layer that is not linked fails to compile. EXCETO names entries of the
# source folder left out.
function(tolv_cabecalhos alvo prefixo origem)
  cmake_parse_arguments(A "" "" "EXCETO" ${ARGN})
  set(destino "${TOLV_PASTA_CABECALHOS}/${alvo}")
  tolv_liga_pasta("${destino}" ${prefixo} "${origem}" EXCETO ${A_EXCETO})
  get_target_property(tipo ${alvo} TYPE)
  if(tipo STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${alvo} INTERFACE "${destino}")
  else()
    target_include_directories(${alvo} PUBLIC "${destino}")
  endif()
endfunction()

# What each layer links, for the include check (tests/CMakeLists.txt).
function(tolv_registra_camada nome)
  list(JOIN ARGN "," deps)
  set_property(GLOBAL APPEND PROPERTY TOLV_CAMADAS "${nome}:${deps}")
endfunction()

# One static library per layer, made of every source file of its folder.
# A layer links only what stands below it: DEPENDE for the layers (and Qt modules) that its
# public headers use, PRIVADO for what only its sources use.
# A layer whose folder holds gui/ becomes two: the core "<nome>" (everything but gui/, which links
# no widgets unless its own DEPENDE says so) and "<nome>_gui" (gui/, reached as "<nome>/gui/X.h"),
# which links the core and GUI_DEPENDE/GUI_PRIVADO. APARTE names folders whose sources the layer's
# own CMakeLists.txt builds apart.
function(tolv_camada nome)
  cmake_parse_arguments(A "" "" "DEPENDE;PRIVADO;GUI_DEPENDE;GUI_PRIVADO;APARTE" ${ARGN})
  set(pasta_gui "${CMAKE_CURRENT_SOURCE_DIR}/gui")
  file(GLOB_RECURSE fontes CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  file(GLOB_RECURSE cabecalhos CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER fontes EXCLUDE REGEX "^${pasta_gui}/")
  list(FILTER cabecalhos EXCLUDE REGEX "^${pasta_gui}/")
  foreach(aparte IN LISTS A_APARTE)
    list(FILTER fontes EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${aparte}/")
  endforeach()
  list(FILTER fontes INCLUDE REGEX "\\.(cpp|qrc)$")
  tolv_biblioteca(${nome} "${fontes}" "${cabecalhos}" "${A_DEPENDE}" "${A_PRIVADO}")
  if(EXISTS "${pasta_gui}")
    # The core of a split layer stays free of widgets, whatever it links today.
    tolv_camada_sem_widgets(${nome})
    tolv_cabecalhos(${nome} ${nome} "${CMAKE_CURRENT_SOURCE_DIR}" EXCETO gui)
    file(GLOB_RECURSE fontes_gui CONFIGURE_DEPENDS
      "${pasta_gui}/*.cpp" "${pasta_gui}/*.qrc")
    file(GLOB_RECURSE cabecalhos_gui CONFIGURE_DEPENDS "${pasta_gui}/*.h")
    tolv_biblioteca(${nome}_gui "${fontes_gui}" "${cabecalhos_gui}" "${nome};${A_GUI_DEPENDE}"
      "${A_GUI_PRIVADO}")
    file(MAKE_DIRECTORY "${TOLV_PASTA_CABECALHOS}/${nome}_gui/${nome}")
    tolv_cabecalhos(${nome}_gui ${nome}/gui "${pasta_gui}")
    tolv_registra_camada(${nome}_gui ${nome} ${A_GUI_DEPENDE} ${A_GUI_PRIVADO})
  else()
    tolv_cabecalhos(${nome} ${nome} "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  tolv_registra_camada(${nome} ${A_DEPENDE} ${A_PRIVADO})
endfunction()

# A layer held to no widget includes by the layer check, whatever it links.
function(tolv_camada_sem_widgets nome)
  set_property(GLOBAL APPEND PROPERTY TOLV_CAMADAS_SEM_WIDGETS "${nome}")
endfunction()

# The static library of a layer, or an interface library while it has no source yet.
function(tolv_biblioteca nome fontes cabecalhos depende privado)
  if(fontes)
    add_library(${nome} STATIC ${fontes} ${cabecalhos})
    tolv_autogen_atual(${nome} "${fontes};${cabecalhos}")
    target_link_libraries(${nome} PUBLIC ${depende} PRIVATE ${privado})
  else()
    add_library(${nome} INTERFACE)
    target_link_libraries(${nome} INTERFACE ${depende} ${privado})
  endif()
endfunction()

# One test program per folder of tests/, linking the layers it names and the test support.
# Each suite of cases runs as one CTest test, in one process (cmake/SuitesGtest.cmake), and
# writes its cases' results into tests/resultados; widgets run offscreen. PARTES names the suites
# long enough to run in several processes at once, each as "Suite=parts".
function(tolv_testes nome)
  cmake_parse_arguments(A "" "PASTA" "LIGA;PARTES" ${ARGN})
  file(GLOB_RECURSE fontes CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${A_PASTA}/*.cpp")
  if(NOT fontes)
    return()
  endif()
  add_executable(${nome} ${fontes})
  tolv_unidades_testes(${nome} "${fontes}")
  target_link_libraries(${nome} PRIVATE ${A_LIGA} GTest::gtest GTest::gmock)
  tolv_define_caminho(${nome} TOLV_BANCOS_CONSTRUIDOS "${TOLV_PASTA_PROGRAMA}/DADOS")
  add_dependencies(${nome} bancos)
  tolv_suites_gtest(${nome} "${A_PARTES}")
endfunction()

# A file the tests or benchmarks read, defined relative to the build folder
# (tests/suporte/CaminhosConstrucao.h finds it again): an absolute path compiled in would keep a
# clone in another folder from the shared compiler cache. The path may be a generator expression.
function(tolv_define_caminho alvo definicao caminho)
  target_compile_definitions(${alvo} PRIVATE
    ${definicao}="$<PATH:RELATIVE_PATH,${caminho},${CMAKE_BINARY_DIR}>")
endfunction()

# Parsing gtest and Qt dominates a test file's compile, so a test program is built eight files
# to a unit. The units name their files by relative path: CMake's own unity files hold absolute
# ones, which a clone in another folder would miss in the shared compiler cache. A file so
# included counts as a header, where a fixture in an unnamed namespace warns.
function(tolv_unidades_testes alvo fontes)
  set(pasta "${CMAKE_CURRENT_BINARY_DIR}/${alvo}_unidades")
  list(SORT fontes)
  list(LENGTH fontes total)
  set(lote "")
  set(contados 0)
  set(unidades "")
  foreach(fonte IN LISTS fontes)
    file(RELATIVE_PATH relativo "${pasta}" "${fonte}")
    string(APPEND lote "#include \"${relativo}\"\n")
    math(EXPR contados "${contados} + 1")
    math(EXPR resto "${contados} % 8")
    if(resto EQUAL 0 OR contados EQUAL total)
      list(LENGTH unidades n)
      set(unidade "${pasta}/unidade_${n}.cpp")
      file(CONFIGURE OUTPUT "${unidade}" CONTENT "${lote}" @ONLY)
      list(APPEND unidades "${unidade}")
      set(lote "")
    endif()
  endforeach()
  set_source_files_properties(${fontes} TARGET_DIRECTORY ${alvo} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${alvo} PRIVATE ${unidades})
  # The code under test keeps the build's optimisation; the tests' own code compiles faster
  # without it.
  target_compile_options(${alvo} PRIVATE -Wno-subobject-linkage $<$<CONFIG:Release>:-O0>)
endfunction()

# The CTest tests of a GoogleTest program, one per suite, listed when ctest starts.
function(tolv_suites_gtest alvo partes)
  set(incluir "${CMAKE_CURRENT_BINARY_DIR}/${alvo}_suites_incluir.cmake")
  file(GENERATE OUTPUT "${incluir}" CONTENT
"set(PROGRAMA [=[$<TARGET_FILE:${alvo}>]=])
set(PARTES [=[${partes}]=])
set(LISTA [=[${CMAKE_CURRENT_BINARY_DIR}/${alvo}_suites]=])
set(RESULTADOS [=[${TOLV_RESULTADOS_TESTES}]=])
set(AMBIENTE [=[QT_QPA_PLATFORM=offscreen;TOLV_TESTE_PREPARADOS=\${TOLV_EXECUCAO_PREPARADOS}]=])
set(CMAKE_EXE [=[${CMAKE_COMMAND}]=])
include([=[${PROJECT_SOURCE_DIR}/cmake/SuitesGtest.cmake]=])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${incluir}")
endfunction()

# Where each suite writes its cases' results (GoogleTest XML), read by scripts/test.
set(TOLV_RESULTADOS_TESTES "${CMAKE_BINARY_DIR}/tests/resultados")
# Where each ctest run keeps, in a folder of its own, the fixtures every process of the run shares
# (tests/suporte/PastaProgramaTemp.cpp, tests/suporte/ExecucaoPreparados.cmake).
set(TOLV_PREPARADOS_TESTES "${CMAKE_BINARY_DIR}/tests/preparados")
