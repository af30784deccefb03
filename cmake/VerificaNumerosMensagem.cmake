# Fails when a source file names a number of the message catalogue again: a constant declared as
# a bare number under a name of the catalogue (constexpr int kNenhumRegistro = 292;, or an enum
# member), or, in the folders of NUMEROS, a code that is not a name where a message is raised,
# formatted, looked up, compared or handed on: a number in the argument that takes the code (see
# recebem_codigo below), in any of its spellings (0, 292u, 0x124, (292), uint16_t(292), a branch
# of a conditional), or a constant of the sources declared as a number under a name of its own.
# The call may be spread over lines, made with braces or through std::make_unique<E>. A message is
# named once, beside its text in the catalogue, and used by that name; no message at all is
# Mensagens::kSemErro. Run by CTest:
#   cmake -DCATALOGO=<the catalogue's list> -DNOMES=<folders, separated by commas>
#         [-DNUMEROS=<folders>] [-DEXCETO=<folders left out>] -P VerificaNumerosMensagem.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v CATALOGO NOMES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "VerificaNumerosMensagem: falta -D${v}")
  endif()
endforeach()

# Only the names: the texts hold brackets and semicolons, which a CMake list would not keep apart.
file(READ "${CATALOGO}" catalogo)
string(REGEX MATCHALL "MENSAGEM\\(k[A-Za-z0-9_]+," entradas "${catalogo}")
set(nomes)
foreach(e IN LISTS entradas)
  string(REGEX REPLACE "^MENSAGEM\\((k[A-Za-z0-9_]+),$" "\\1" nome "${e}")
  list(APPEND nomes "${nome}")
endforeach()
list(LENGTH nomes quantos)
if(quantos EQUAL 0)
  message(FATAL_ERROR "VerificaNumerosMensagem: nenhum nome em ${CATALOGO}")
endif()

string(REPLACE "," ";" exceto "${EXCETO}")
# The sources under the folders, each as "<folder's parent>|<path from there>".
function(fontes_de pastas saida)
  string(REPLACE "," ";" pastas "${pastas}")
  set(todas)
  foreach(p IN LISTS pastas)
    get_filename_component(base "${p}" DIRECTORY)
    file(GLOB_RECURSE achados RELATIVE "${base}" "${p}/*.h" "${p}/*.cpp")
    foreach(a IN LISTS achados)
      set(fora FALSE)
      foreach(e IN LISTS exceto)
        string(FIND "${base}/${a}" "${e}/" onde)
        if(onde EQUAL 0)
          set(fora TRUE)
        endif()
      endforeach()
      if(NOT fora)
        list(APPEND todas "${base}|${a}")
      endif()
    endforeach()
  endforeach()
  list(SORT todas)
  set(${saida} ${todas} PARENT_SCOPE)
endfunction()

set(falhas 0)
set(declaracao "(^|[^A-Za-z0-9_:])k[A-Za-z0-9_]+[ \t]*=[ \t]*[0-9]+")
fontes_de("${NOMES}" arquivos)
foreach(f IN LISTS arquivos)
  string(REPLACE "|" ";" f "${f}")
  list(GET f 0 base)
  list(GET f 1 a)
  file(STRINGS "${base}/${a}" achados ENCODING UTF-8 REGEX "${declaracao}")
  foreach(l IN LISTS achados)
    string(REGEX MATCHALL "${declaracao}" pares "${l}")
    foreach(p IN LISTS pares)
      string(REGEX MATCH "k[A-Za-z0-9_]+" nome "${p}")
      if(nome IN_LIST nomes)
        message(SEND_ERROR "${a}: ${nome} redeclarada")
        math(EXPR falhas "${falhas} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(DEFINED NUMEROS)
  # The functions that take a message code, each as "<the argument that takes it, from 1> <name>",
  # or with a file after the name for a helper of that file alone (a lambda, a function of its
  # own, a private member), its path as written from the folder's parent: elsewhere the name is
  # another function's. A function that hands a code on to one of these belongs here too.
  set(recebem_codigo
    "1 TErro" "1 TzuqErro" "1 E[A-Za-z]+(Error|Invalido|Invalida)" "1 CreateCompleto" "1 CreatePendencia"
    "1 CreateComTexto" "1 FormataMensagem" "1 TextoMensagem" "1 Mensagens::texto" "1 ContemCodigo"
    "1 RemoveCodigo" "2 AdicionaPendencia" "1 RecusaEntrada" "1 GuardaErro" "1 TextoCodigo" "1 Reporta"
    "1 reportaChave"
    "1 Adiciona src/nucleo/modelo/TTolv.cpp"
    "1 Adiciona src/nucleo/modelo/TTolvItemGridValida.cpp"
    "5 Opera src/nucleo/colecoes/TColecaoTolv.cpp"
    "1 achado src/nucleo/valores/NiContribuinte.cpp"
    "1 pendencia src/nucleo/modelo/TAnexoFC.cpp"
    "2 mostra src/logica/TLogicaBeneficiarios.cpp"
    "2 pergunta src/logica/TLogicaAnexos.cpp"
    "2 Adiciona src/secoes/TzuqRra.cpp"
    "1 Erro src/secoes/TzuqRemessa.cpp" "2 RegraDigitos src/secoes/TzuqRemessa.cpp"
    "2 RegraTexto src/secoes/TzuqRemessa.cpp"
    "1 Erro src/secoes/TzuqValorRemessa.cpp"
    "1 pendencia src/entrega/TVerificacaoTolvItem.cpp"
    "1 Achado src/entrega/VerificacaoPlanosSaude.cpp" "4 Valor src/entrega/VerificacaoPlanosSaude.cpp"
    "1 Achado src/entrega/VerificacaoSecoesComplementares.cpp"
    "2 Achado src/entrega/ChecagensDeclaracao.cpp" "1 achado src/entrega/ChecagensDeclaracao.cpp"
    "3 DoCatalogo src/validador/TListaValidadores.cpp"
    "1 informa src/validador/gui/TFoAssistImportacao.cpp"
    "1 comPonto src/relatorios/gui/TFoAssistRelatorios.cpp"
    "1 recusa src/secoes/gui/TfrmPlanoSaude.cpp" "1 confirma src/secoes/gui/TfrmPlanoSaude.cpp"
    "1 recusa src/secoes/gui/TModeloDependentes.cpp"
    "1 mensagemCatalogo src/interface/AcoesPrincipal.cpp")

  set(e "[ \t\r\n]*")
  # An argument: anything up to its comma or the call's end, with two depths of brackets inside.
  set(argumento "([^,(){}`]|\\(([^()`]|\\([^()`]*\\))*\\))*")
  # The name, then its template arguments or the end of std::make_unique<name>'s, then the bracket.
  set(abre "(<[A-Za-z0-9_:, ]*>|>)?${e}[({]${e}")
  # A constant of the sources whose value is a bare number: const/constexpr, #define or enum member.
  set(constante "(const|constexpr)[ \t][^=`(){},]*[^A-Za-z0-9_][A-Za-z_][A-Za-z0-9_]*[ \t]*(=|{)[ \t]*-?[0-9]")
  set(define "#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+-?[0-9]")

  fontes_de("${NUMEROS}" arquivos)
  set(constantes)
  set(chamadas_arquivo)
  set(chamadas_trecho)
  set(chamadas_posicao)
  set(chamadas_nomes)
  foreach(f IN LISTS arquivos)
    string(REPLACE "|" ";" f "${f}")
    list(GET f 0 base)
    list(GET f 1 a)
    file(READ "${base}/${a}" texto)
    # Comments and texts say what they like; semicolons and square brackets would cut a CMake list.
    string(REGEX REPLACE "//[^\n]*" "" texto "${texto}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " texto "${texto}")
    string(REGEX REPLACE "R\"\\(([^)]|\\)[^\"])*\\)\"" "\"\"" texto "${texto}")
    string(REGEX REPLACE "'([^'\\\\]|\\\\.)'" "' '" texto "${texto}")
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" texto "${texto}")
    string(REPLACE ";" "`" texto "${texto}")
    string(REPLACE "[" "(" texto "${texto}")
    string(REPLACE "]" ")" texto "${texto}")
    foreach(forma constante define)
      string(REGEX MATCHALL "${${forma}}" achadas "${texto}")
      foreach(c IN LISTS achadas)
        string(REGEX REPLACE "[ \t]*(=|{)[ \t]*-?[0-9]$" "" c "${c}")
        string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" c "${c}")
        list(APPEND constantes "${c}")
      endforeach()
    endforeach()
    # Enum members, inside the braces of an enum only.
    string(REGEX MATCHALL "enum[^{`]*{[^}]*}" enumeracoes "${texto}")
    foreach(en IN LISTS enumeracoes)
      string(REGEX REPLACE "^[^{]*{" "" en "${en}")
      string(REPLACE "," ";" membros "${en}")
      foreach(m IN LISTS membros)
        if(m MATCHES "^[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*-?[0-9]")
          list(APPEND constantes "${CMAKE_MATCH_1}")
        endif()
      endforeach()
    endforeach()
    # The functions that take a code here, each with the argument that takes it.
    set(aqui_nomes)
    set(aqui_posicoes)
    foreach(r IN LISTS recebem_codigo)
      string(REPLACE " " ";" r "${r}")
      list(LENGTH r campos)
      list(GET r 0 posicao)
      list(GET r 1 nome)
      if(campos EQUAL 3)
        list(GET r 2 dono)
        if(NOT dono STREQUAL a)
          continue()
        endif()
      endif()
      list(APPEND aqui_nomes "${nome}")
      list(APPEND aqui_posicoes ${posicao})
    endforeach()
    list(JOIN aqui_nomes "|" alternativas)
    # Every call from its name on, one inside another's arguments too: each up to the argument
    # that takes its code.
    set(resto "${texto}")
    while(TRUE)
      string(REGEX MATCH "(^|[^A-Za-z0-9_])(${alternativas})${abre}" cabeca "${resto}")
      if(cabeca STREQUAL "")
        break()
      endif()
      string(FIND "${resto}" "${cabeca}" onde)
      string(LENGTH "${cabeca}" tamanho)
      math(EXPR onde "${onde} + ${tamanho}")
      string(SUBSTRING "${resto}" ${onde} -1 resto)
      string(REGEX REPLACE "^[^A-Za-z]" "" trecho "${cabeca}")
      set(tomada 0)
      foreach(nome posicao IN ZIP_LISTS aqui_nomes aqui_posicoes)
        if(tomada EQUAL 0 AND trecho MATCHES "^(${nome})[^A-Za-z0-9_]")
          set(tomada ${posicao})
        endif()
      endforeach()
      set(argumentos "${resto}")
      foreach(i RANGE 1 ${tomada})
        # With what ends it, as the engine refuses a match of nothing.
        string(REGEX MATCH "^${argumento}[,)}]" valor "${argumentos}")
        if(valor STREQUAL "")
          break()
        endif()
        string(LENGTH "${valor}" tamanho)
        math(EXPR tamanho "${tamanho} - 1")
        string(SUBSTRING "${valor}" 0 ${tamanho} valor)
        string(SUBSTRING "${argumentos}" ${tamanho} -1 argumentos)
        string(APPEND trecho "${valor}")
        if(i EQUAL tomada)
          string(REGEX REPLACE "[ \t\r\n]+" " " trecho "${trecho}")
          list(APPEND chamadas_arquivo "${a}")
          list(APPEND chamadas_trecho "${trecho}")
          list(APPEND chamadas_posicao "${tomada}")
          list(APPEND chamadas_nomes "${alternativas}")
        elseif(argumentos MATCHES "^,${e}")
          # The call goes on to its next argument.
          string(LENGTH "${CMAKE_MATCH_0}" tamanho)
          string(SUBSTRING "${argumentos}" ${tamanho} -1 argumentos)
          string(APPEND trecho "${CMAKE_MATCH_0}")
        else()
          break()
        endif()
      endforeach()
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES constantes)
  list(REMOVE_ITEM constantes ${nomes})

  foreach(a trecho posicao todos IN ZIP_LISTS chamadas_arquivo chamadas_trecho chamadas_posicao chamadas_nomes)
    # The argument that takes the code: what follows the bracket and the arguments before it.
    string(FIND "${trecho}" "(" abertura)
    string(FIND "${trecho}" "{" chave)
    if(abertura LESS 0 OR (chave GREATER_EQUAL 0 AND chave LESS abertura))
      set(abertura ${chave})
    endif()
    math(EXPR abertura "${abertura} + 1")
    string(SUBSTRING "${trecho}" ${abertura} -1 codigo)
    math(EXPR anteriores "${posicao} - 1")
    foreach(i RANGE ${anteriores})
      if(i GREATER 0)
        string(REGEX MATCH "^${argumento}, ?" antes "${codigo}")
        string(LENGTH "${antes}" tamanho)
        string(SUBSTRING "${codigo}" ${tamanho} -1 codigo)
      endif()
    endforeach()
    # A call of the list inside is checked on its own; of a conditional, the branches are the code.
    string(REGEX REPLACE "(${todos})${abre}([^()]|\\([^()]*\\))*\\)" "" codigo "${codigo}")
    string(REPLACE "::" "." codigo "${codigo}")
    string(REGEX REPLACE "(^|:)[^?:]*\\?" "\\1" codigo "${codigo}")
    set(motivo "")
    if(codigo MATCHES "(^|[^A-Za-z0-9_])[0-9]")
      set(motivo "número")
    else()
      string(REGEX MATCHALL "(^|[^.A-Za-z0-9_])[A-Za-z_][A-Za-z0-9_]*" identificadores "${codigo}")
      foreach(i IN LISTS identificadores)
        string(REGEX REPLACE "^[^A-Za-z_]" "" i "${i}")
        if(i IN_LIST constantes)
          set(motivo "constante ${i}")
        endif()
      endforeach()
    endif()
    if(motivo)
      string(REPLACE "`" ";" trecho "${trecho}")
      message(SEND_ERROR "${a}: ${trecho} (${motivo})")
      math(EXPR falhas "${falhas} + 1")
    endif()
  endforeach()
endif()

if(falhas GREATER 0)
  message(FATAL_ERROR "${falhas} números de mensagem fora do catálogo")
endif()
message(STATUS "números de mensagem ok")
