/*
 * Holds the fixed table of validation rules and builds per-run lists from it. Each rule is a name,
 * a severity and a starting message. That message is either the import's own text or one from the
 * program's catalogue, sometimes with one of its places filled. Every list shares two statics
 * built on first use: a case-insensitive hash from name to ordinal, and an array of the name
 * strings. An entry's ordinal is its position in the table, and the header's Validador constants
 * use the same numbers. FormataMensagem turns a stored message and a ';'-separated argument string
 * into the text of a finding.
 */
#include "validador/TListaValidadores.h"

#include <QHash>

#include "nucleo/mensagens/Mensagens.h"

namespace {

// A row of the rule table. It is built either from a brace list (name, severity and own text, with
// the catalogue fields left at their defaults) or by DoCatalogo.
struct Entrada {
  // The rule's name in plain ASCII, read with fromLatin1 when the name strings and the lookup hash
  // are built.
  const char* nome;
  // Either 1 or 2, the same values as TRegraNegocio::kAviso and kErro; it is copied unchanged into
  // each list.
  uint8_t severidade;
  const char16_t* mensagem;  // the import's own text; null for a message of the catalogue
  int codigo = -1;           // that message
  // A place of the catalogue's text that the rule fills for good (counted from 0), and with what;
  // the other places stay for the finding's arguments.
  int lugar = -1;
  // The text that replaces the chosen place; when null, the catalogue message is used as it
  // stands.
  const char16_t* preenchimento = nullptr;
};

// A rule that shows a message of the program's catalogue, with one of its places filled or none.
constexpr Entrada DoCatalogo(const char* nome, uint8_t severidade, uint16_t codigo, int lugar = -1,
                             const char16_t* preenchimento = nullptr) {
  // The own text is left null and codigo is set, so TextoInicial reads the message from the
  // catalogue instead.
  return {nome, severidade, nullptr, codigo, lugar, preenchimento};
}

// Entries 44 and 45 share entry 12's text; entry 62 keeps the second of the two texts it was given.
// A rule whose text is one of the program's messages takes it from the catalogue.
constexpr Entrada kCatalogo[TListaValidadores::kQuantidade] = {
    {"ER_RegraInicial", 2, u""},  // 0
    {"ER_RegistroDesconhecido", 2, u"Indicador de registro não reconhecido"},  // 1
    {"ER_RegistroTOLV", 2, u"Este registro não é o registro TOLV"},  // 2
    {"ER_NumeroDeDelimitadores", 2, u"Linha não termina com delimitador pipe \"|\""},  // 3
    {"ER_DeclaracaoValida", 2, u"Não foi encontrada sequência válida de registros TOLV + RESPO + DECPJ ou DECPF no início do arquivo"},  // 4
    {"ER_FimDeclaracaoValido", 2, u"Registro não encontrado no arquivo"},  // 5
    {"ER_ExisteRegistroPROCObrigatorio", 1, u"Declarante com indicativo de Depositário de crédito decorrente de decisão judicial sem registro de processos (PROC)"},  // 6
    {"ER_ExisteRegistroFCIObrigatorio", 1, u"Declarante com indicativo de Instituição administradora ou intermediadora de fundo ou clube de investimento sem registro de Fundo ou Clube de Investimento (FCI)"},  // 7
    {"ER_ExisteRegistroRPDEObrigatorio", 1, u"Declarante com indicativo de que pagou Rendimentos a residentes ou domiciliados no exterior sem registro (RPDE)"},  // 8
    {"ER_ExisteRegistroOPSEObrigatorio", 1, u"Declarante com indicativo de Plano privado de assistência à saúde sem registro de operadora (OPSE)"},  // 9
    {"ER_NumerodeCamposRegistro", 2, u"O número de campos do registro não é o esperado"},  // 10
    {"Max_Erros_Avisos", 2, u"A importação foi interrompida, pois atingiu 5.000 erros"},  // 11
    {"ER_TamanhoMaximo", 2, u"Tamanho máximo do campo excedido"},  // 12
    {"ER_Obrigatorio", 2, u"Campo obrigatório e não informado"},  // 13
    {"ER_Formato", 2, u"Campo contém  caracteres não permitidos"},  // 14
    {"ER_TamanhoObrigatorio", 2, u""},  // 15
    {"ER_ConteudoObrigatorio", 2, u"Campo não foi preenchido com o valor previsto"},  // 16
    {"ER_Preenchimento", 2, u"Tamanho de campo menor que o esperado"},  // 17
    {"ER_RegistroPai", 2, u" Registro não importado devido a erro na linha %s "},  // 18
    {"ER_OrdemProc", 2, u"Registro fora de ordem para processo %s"},  // 19
    {"ER_OrdemRra", 2, u"Registro fora de ordem para rendimento recebido acumuladamente %s"},  // 20
    {"ER_OrdemFCI", 2, u"Registro fora de ordem para fundo ou clube %s"},  // 21
    {"ER_OrdemBenefDec", 2, u"Registro fora de ordem para beneficiário do declarante"},  // 22
    {"ER_OrdemBenefProc", 2, u"Registro fora de ordem para beneficiário de processo"},  // 23
    {"ER_OrdemBenefFci", 2, u"Registro fora de ordem para beneficiário de fundo ou clube"},  // 24
    {"ER_OrdemRemessa", 2, u"Registro fora de ordem para remessa %s"},  // 25
    {"ER_OrdemValorRemessa", 2, u"Registro fora de ordem para o valor da remessa %s"},  // 26
    {"ER_RegistroAnterior", 2, u"Este registro precisa estar associado a um registro do tipo %s"},  // 27
    {"ER_Fases", 2, u"Encontrado um segundo bloco com informações de registros de %s"},  // 28
    {"ER_CodigoReceita", 2, u"Código de receita inválido ou não permitido para o bloco de %s"},  // 29
    DoCatalogo("ER_CodigoReceitaExisteAno", 2, Mensagens::kCodigoOutroAno),  // 30
    {"Er_OrdemCodRet", 2, u"Código de receita fora de ordem %s"},  // 31
    {"Er_Data_Valida", 2, u"Data inválida"},  // 32
    {"ER_Declarante_flag_nao_Residentes", 2, u"Indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior igual a \"N\". Os registros referentes aos pagamentos a residentes ou domiciliados no exterior não foram importados"},  // 33
    {"ER_Declarante_flag_Copa", 2, u"Indicador de declarante que efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 igual a \"N\". Os registros referentes aos voluntários da copa não foram importados"},  // 34
    {"ER_Declarante_flag_processo", 2, u"Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os registros referentes aos processos da justiça do trabalho/federal/estadual/Distrito Federal não foram importados"},  // 35
    {"ER_Declarante_flag_fc", 2, u"Indicador de declarante instituição financeira administradora ou intermediadora de fundo ou clube de investimento igual a \"N\". Os registros referentes aos fundos ou clubes de investimentos não foram importados"},  // 36
    {"ER_Declarante_flag_pse", 2, u"Indicador de plano privado de assistência à saúde - coletivo empresarial igual a \"N\". Os registros referentes aos planos privados de assistência à saúde não foram importados"},  // 37
    {"ER_Declarante_flag_socio_ostensivo", 2, u"sem mensagem definida"},  // 38
    {"ER_CodretValores", 2, u"Registro não permitido para o código de receita ou para a natureza do declarante informado"},  // 39
    {"ER_CodretValores13", 2, u"Décimo terceiro não permitido para o código de receita informado"},  // 40
    {"ER_ValoresNaoNulosMensais", 2, u"Pelo menos um campo de valor deve ser diferente de zero"},  // 41
    DoCatalogo("ER_CodretPF", 2, Mensagens::kCodigoSomentePessoaJuridica),  // 42
    DoCatalogo("ER_CodretPJ", 2, Mensagens::kCodigoSomentePessoaFisica),  // 43
    {"ER_TamanhoNiAdvogado", 2, u"Tamanho máximo do campo excedido"},  // 44
    {"ER_TamanhoNomeAdvogado", 2, u"Tamanho máximo do campo excedido"},  // 45
    {"ER_OrdemDTPSE", 2, u"Registro fora de ordem para o dependente informado"},  // 46
    {"ER_OrdemOPSE", 2, u"Registro fora de ordem para a operadora informada"},  // 47
    {"ER_OrdemTPSE", 2, u"Registro fora de ordem para o titular informado"},  // 48
    {"ER_JaExisteTitular", 2, u"Titular já existente para a operadora %s"},  // 49
    {"ER_JaExisteDependente", 2, u"Dependente já existente para o titular %s"},  // 50
    {"ER_MemoriaRegistro", 1, u"Registro IDREC para o código de receita informado não tem beneficiários"},  // 51
    DoCatalogo("ER_Data_Nascimento_Valida", 1, Mensagens::kVerifiqueNascimento),  // 52
    {"ER_Tipo_BRPDE", 2, u"%s"},  // 53
    {"ER_Data_Nascimento_Valida_Intervalo", 2, u"Data de nascimento deve ser maior que 1851 e menor ou igual ao ano-calendário da declaração"},  // 54
    {"ER_Campo_Branco", 2, u"Deve ser preenchida alguma informação"},  // 55
    {"ER_Registro_Inf_Branco", 2, u"Registro sem o preenchimento do campo Informações Complementares"},  // 56
    {"ER_FaseInf", 2, u"Registro não permitido após a ocorrência de um registro INF"},  // 57
    {"ER_Natureza_RRA_Valida", 2, u"Deve ser informado alguma natureza para os rendimentos recebidos acumuladamente"},  // 58
    {"ER_OrdemBenefRRA", 2, u"Beneficiário de rendimentos recebidos acumuladamente fora de ordem"},  // 59
    {"RN_CPF", 2, u"CPF Inválido"},  // 60
    DoCatalogo("RN_Data_de_Evento_Valida", 2, Mensagens::kDataEventoForaDoAno),  // 61
    DoCatalogo("RN_ANO_CALENDARIOVALIDO", 2, Mensagens::kAnoDeclaracaoInvalido),  // 62
    {"RN_Declaracao_retificadora_valida", 2, u"sem mensagem definida"},  // 63
    DoCatalogo("RN_CPF_valido", 2, Mensagens::kCpfInvalido),  // 64
    DoCatalogo("RN_CPF_valido_ou_branco", 2, Mensagens::kCpfInvalido),  // 65
    {"RN_Correio_eletronico_valido", 2, u"Correio eletrônico(e-mail) inválido"},  // 66
    {"RN_FIMTOLV", 2, u"Registro não encontrado no arquivo"},  // 67
    DoCatalogo("RN_Nome", 2, Mensagens::kNomeInvalido),  // 68
    DoCatalogo("RN_CNPJ_AdvogadoValido", 2, Mensagens::kCnpjInvalido),  // 69
    DoCatalogo("RN_CPF_AdvogadoValido", 2, Mensagens::kCpfInvalido),  // 70
    {"ER_CPF_CNPJ_Advogado_TamanhoValido", 2, u"CPF/CNPJ inválido"},  // 71
    DoCatalogo("RN_Fundo_ou_clube_de_investimento_valido", 2, Mensagens::kCnpjNaoMatriz),  // 72
    {"RN_FCI_Diferente_Declarante", 2, u"CNPJ do fundo ou clube de investimento não pode ser igual ao CNPJ do declarante"},  // 73
    DoCatalogo("RN_Declaracao_situacao_normal_valida", 2, Mensagens::kSituacaoEspecialObrigatoria),  // 74
    {"RN_Declaracao_situacao_especial_valida", 2, u"Para o ano-calendário informado a situação da declaração deve ser normal. Para declarações de situação especial de anos anteriores verifique e utilize o programa gerador adequado"},  // 75
    {"RN_Nome_AdvogadoValido", 2, u"Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido."},  // 76
    {"RN_Socio_ostensivo_valido", 2, u"Valor do indicador de sócio ostensivo responsável por SCP não permitido para a natureza do declarante"},  // 77
    {"RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida", 2, u"Natureza do declarante não permite que a instituição seja depositária de crédito decorrente de decisão judicial"},  // 78
    {"RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida", 2, u"Natureza do declarante não permite que a instituição seja administradora de fundo ou clube de investimento"},  // 79
    {"RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido", 2, u"Natureza do declarante não permite que a instituição faça remessas a residentes ou domicilidados no exterior"},  // 80
    DoCatalogo("RN_Nome_valido", 2, Mensagens::kNomeInvalido),  // 81
    DoCatalogo("RN_Nome_empresarial_valido", 2, Mensagens::kNomeInvalido),  // 82
    {"RN_Numero_do_Recibo_Valido", 2, u"Número de recibo inválido"},  // 83
    DoCatalogo("RN_CNPJ_valido", 2, Mensagens::kCnpjInvalido),  // 84
    {"RN_Data_do_Laudo_Valida", 2, u"Data do laudo deve ser menor ou igual ao ano-calendário da declaração"},  // 85
    {"ER_Data_Inferior_do_Laudo_Valida", 2, u"Data do laudo deve ser superior a 31/12/1899"},  // 86
    {"RN_Beneficiario_Pessoa_Fisica_Valido", 2, u"O declarante não pode ser beneficiário dele mesmo"},  // 87
    {"RN_Beneficiario_Pessoa_Juridica_Valido", 2, u"O declarante não pode ser beneficiário dele mesmo"},  // 88
    DoCatalogo("RN_Codigo_de_pais_valido", 2, Mensagens::kPaisInvalido),  // 89
    DoCatalogo("RN_Relacao_Tabela_PJPJ", 1, Mensagens::kRelacaoFonteInvalida),  // 90
    {"RN_Declaracao_Extincao_Valido", 2, u"Declaração deve ser de situação especial quando o ano-calendário for igual ao de referência"},  // 91
    {"RN_Tipo_Evento_Valido", 2, u"Declaração deve possuir um evento válido informado quando for de situação especial para pessoa física"},  // 92
    DoCatalogo("RN_Numero_do_Processo_Valido", 2, Mensagens::kProcessoInvalido),  // 93
    DoCatalogo("RN_Numero_do_Processo_Valido_RRA", 2, Mensagens::kProcessoInvalido),  // 94
    {"RN_Registro_Unico", 2, u"Este registro deve ser único"},  // 95
    {"RN_Registro_Unico_Por_Pai", 2, u"Este registro deve ser único"},  // 96
    {"RN_Beneficiario_Juridico_13_Valido", 2, u"Valor não permitido para beneficiário pessoa jurídica"},  // 97
    DoCatalogo("RN_Numero_endereco_remessa_valido", 2, Mensagens::kNumeroLogradouroInvalido),  // 98
    DoCatalogo("RN_Codigo_postal_remessa_valido", 2, Mensagens::kCodigoPostalInvalido),  // 99
    DoCatalogo("RN_Telefone_remessa_valido", 2, Mensagens::kTelefoneInvalido),  // 100
    DoCatalogo("RN_Nome_remessa_valido", 2, Mensagens::kNomeExteriorInvalido),  // 101
    {"RN_Data_Pagamento_valida", 2, u"A data de pagamento deve pertencer ao ano-calendário da declaração"},  // 102
    {"RN_Benificiario_INF_nao_duplicado", 2, u"Registro duplicado para o beneficiário informado"},  // 103
    {"RN_Ordem_benificiario_INF_valida", 2, u"Registro fora de ordem para o beneficiário informado"},  // 104
    {"RN_CPF_CNPJ_remessa_valido", 2, u"CPF/CNPJ inválido"},  // 105
    DoCatalogo("RN_Beneficiario_FCI_Diferente_FC", 2, Mensagens::kBeneficiarioDoProprioFundo),  // 106
    {"RN_Registro_INF_Valido", 2, u"Registro INF sem beneficiários declarados"},  // 107
    {"RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", 1, u"Campo não permitido para beneficiário pessoa física"},  // 108
    {"RN_Declarante_PJ_Beneficiario_PJ_Valida", 1, u"Relação fonte pagadora pessoa física inválida para beneficiário"},  // 109
    {"RN_Fonte_Pagadora_valida", 2, u"Relação fonte pagadora inválida"},  // 110
    {"RN_Codigo_Receita_Valido", 2, u"Código de receita inválido ou não permitido para o bloco de RPDE – pagamentos a residentes ou domiciliados no exterior"},  // 111
    DoCatalogo("RN_Codigo_Receita_Valido_Para_Pais", 2, Mensagens::kCodigoNaoPermitidoPais),  // 112
    DoCatalogo("RN_Forma_de_tributacao_valido", 2, Mensagens::kFormaTributacaoInvalida),  // 113
    DoCatalogo("RN_Registro_ANS_valido", 2, Mensagens::kRegistroAnsInvalido),  // 114
    {"RN_Valor_pago_Titular_valido", 2, u"Valor total no ano para titular deve ser diferente de zero"},  // 115
    {"RN_Declaracao_Plano_Saude_valido", 2, u"Plano de Saúde somente é permitido quando for Titular de Serviços Notariais"},  // 116
    {"RN_Relacao_dependencia_valida", 2, u"Código de relação de dependência inexistente"},  // 117
    DoCatalogo("RN_CPF_nao_informado_dependente", 1, Mensagens::kDependenteSemCpfNemNascimento),  // 118
    {"RN_Tipo_de_Rendimento_valido", 2, u"Tipo de rendimento inválido ou inexistente"},  // 119
    DoCatalogo("RN_Tipo_de_Rendimento_Valido_Para_Codigo", 2, Mensagens::kTipoNaoPermitidoCodigo),  // 120
    {"RN_Tipo_Advogado", 2, u"%s"},  // 121
    {"ER_Data_do_Laudo_indevido", 1, u"Data do laudo não permitida para o código de receita informado"},  // 122
    {"ER_ExisteBeneficiarioInf", 2, u"Beneficiário não consta na base"},  // 123
    {"ER_ExisteRemessa", 2, u"Remessa já existente na base para o NIF informado"},  // 124
    {"RN_Declarante_PJ", 2, u"Registro não permitido para declarante pessoa física"},  // 125
    {"RN_Tamanho_Nome_advogado", 1, u"Nome de pessoa física não pode ter mais de sessenta caracteres"},  // 126
    {"ER_NI_Nome_Obrigatorio", 2, u"CPF/CNPJ ou Nome do advogado é obrigatório"},  // 127
    DoCatalogo("RN_Dependente_Igual_Titular_Plano", 2, Mensagens::kCpfDependenteIgualTitular),  // 128
    {"RN_IDREC_RRA", 2, u"Valor não previsto para este campo"},  // 129
    {"RN_TIPO2_SEMJUSTICA", 2, u"Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os registros referentes aos rendimentos recebidos acumuladamente pagos pela justiça não foram importados"},  // 130
    {"RN_JaExisteRra", 1, u"Existe um registro equivalente e está sendo inserido outro"},  // 131
    {"RN_Valida_RRA_Beneficiario_Declarante", 2, u"O declarante não pode ser beneficiário dele mesmo"},  // 132
    DoCatalogo("RN_Valida_AdvogadoRRA_Declarante", 2, Mensagens::kNiIgualAoDeclarante, 1, u"advogado"),  // 133
    {"RN_Valor_apos_encerramento", 1, u"Não é permitido o preenchimento de valores para mês superior ao informado na data do evento"},  // 134
    {"RN_NumeroProcessoObrigatorio", 2, u"Número de processo obrigatório para rendimentos recebidos acumuladamente pagos pela justiça"},  // 135
    {"ER_CPF_CNPJ_TamanhoValido", 2, u"Tamanho do campo diferente do definido no leiaute de importação"},  // 136
    {"RN_NIF_Dispensa", 1, u"NIF não deve ser preenchido quando existe motivo de dispensa"},  // 137
    {"RN_TIPO2_PF", 2, u" "},  // 138
    {"RN_Justificativa_Dupla_NIF_Invalida", 1, u"Não podem ser preenchidas simultaneamente as opções de motivo do não preenchimento do NIF"},  // 139
    DoCatalogo("RN_NIF_caracter_valido", 2, Mensagens::kNifInvalido),  // 140
    {"RN_Telefone_valido", 1, u"Campo com tamanho inválido"},  // 141
    {"RN_Voluntario_Copa_Valido", 2, u"Natureza do declarante não permite informar que efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014"},  // 142
    {"ER_Bolsa_Medico_Valido", 2, u"Natureza do declarante não permite informar bolsa médico-residente"},  // 143
    {"RN_Data_Declaracao_situacao_especial_valida", 2, u"Campo preenchido indevidamente"},  // 144
    {"RN_Soma_Declaracao_Valida", 2, u"Registro não importado: a soma %s da declaração passaria de 922.337.203.685.477,58, o maior valor que o programa comporta"},  // 145
    {"ER_RegraFinal", 2, u""},  // 146
};

// Gives the message an entry starts with, computed afresh on every call, so it never reflects a
// replacement made by SetMensagem.
QString TextoInicial(const Entrada& e) {
  // A negative codigo marks an entry with its own text, read as a null-terminated UTF-16 string.
  // An empty text gives an empty QString, which TPrimitivo::RegistraRegra refuses.
  if (e.codigo < 0) return QString::fromUtf16(e.mensagem);
  // A non-negative codigo selects a message of the program's catalogue; every entry built by
  // DoCatalogo carries one.
  QString texto = Mensagens::texto(e.codigo);
  if (e.preenchimento) {
    // Starting at -2 makes the first search begin at 0, and each turn searches two characters past
    // the previous find. After e.lugar+1 turns, lugar holds the place numbered e.lugar. For
    // e.lugar 1 and the text "a %s b %s", the first turn finds 2 and the second, searching from 4,
    // finds 7.
    qsizetype lugar = -2;
    for (int i = 0; i <= e.lugar; ++i) lugar = texto.indexOf(u"%s", lugar + 2);
    // Only the two characters of that place are replaced; the other places stay as "%s" for
    // FormataMensagem to fill from the finding's arguments.
    texto.replace(lugar, 2, QString::fromUtf16(e.preenchimento));
  }
  return texto;
}

// Built once, on the first call, and kept for the life of the program; the keys are lowered so
// that lookups ignore case.
const QHash<QString, int>& IndicePorNome() {
  static const QHash<QString, int> indice = [] {
    QHash<QString, int> h;
    for (int i = 0; i < TListaValidadores::kQuantidade; ++i)
      h.insert(QString::fromLatin1(kCatalogo[i].nome).toLower(), i);
    return h;
  }();
  return indice;
}

// The names as QStrings that live as long as the program. TRegraNegocio::nome and NomeOriginal
// hand out QStringViews, which need storage that outlives every list.
const std::array<QString, TListaValidadores::kQuantidade>& NomesCatalogo() {
  static const std::array<QString, TListaValidadores::kQuantidade> nomes = [] {
    std::array<QString, TListaValidadores::kQuantidade> n;
    for (int i = 0; i < TListaValidadores::kQuantidade; ++i) n[size_t(i)] = QString::fromLatin1(kCatalogo[i].nome);
    return n;
  }();
  return nomes;
}

}  // namespace

// Fills each of the kQuantidade entries from the table in order, so entry i of every list is
// ordinal i. Each list gets its own message strings, which SetMensagem may change without touching
// other lists or the table.
TListaValidadores::TListaValidadores() {
  for (int i = 0; i < kQuantidade; ++i) {
    auto& item = m_itens[size_t(i)];
    // A view into the static name array, not a copy of the name.
    item.nome = NomesCatalogo()[size_t(i)];
    item.severidade = kCatalogo[i].severidade;
    // The starting text is resolved here once per list, so the catalogue lookup in TextoInicial is
    // not repeated for each finding.
    item.mensagem = TextoInicial(kCatalogo[i]);
  }
}

// Lowers a copy of the name and looks it up in the shared hash, so "er_tamanhomaximo" and
// "ER_TamanhoMaximo" both give 12.
int TListaValidadores::Indice(QStringView nome) {
  const auto& indice = IndicePorNome();
  const auto it = indice.constFind(nome.toString().toLower());
  // Returns -1 for an unknown name; a caller must check for it before using the result as an
  // ordinal.
  return it == indice.constEnd() ? -1 : it.value();
}

// Neither this nor MensagemOriginal checks its argument: the ordinal must lie in 0 to
// kQuantidade-1.
QStringView TListaValidadores::NomeOriginal(int ordinal) { return NomesCatalogo()[size_t(ordinal)]; }

// Rebuilt from the table, so it gives the starting text even after this list's message was
// replaced.
QString TListaValidadores::MensagemOriginal(int ordinal) { return TextoInicial(kCatalogo[ordinal]); }

void TListaValidadores::SetMensagem(QStringView nome, const QString& texto) {
  const int i = Indice(nome);
  // A name the catalogue lacks leaves every message as it was, and nothing reports it.
  if (i >= 0) SetMensagem(i, texto);
}

// Walks the text once, left to right, filling each "%s" with the next argument taken from
// inicioArgumento onward. With mensagem "x %s y %s" and argumentos "A;B", the result is "x A y
// B.".
QString TListaValidadores::FormataMensagem(const QString& mensagem, const QString& argumentos) {
  QString texto = mensagem;
  qsizetype inicioArgumento = 0;
  qsizetype i = 0;
  // A place is two characters, so i+1 must still be inside the text; a lone '%' at the very end is
  // left as it is.
  while (i + 1 < texto.size()) {
    if (texto[i] != u'%' || texto[i + 1] != u's') {
      ++i;
      continue;
    }
    QString argumento;
    // Once every argument is used, including after a trailing ';', argumento stays empty for all
    // remaining places.
    if (inicioArgumento < argumentos.size()) {
      const qsizetype separador = argumentos.indexOf(u';', inicioArgumento);
      // The last argument has no ';' after it and runs to the end of the string.
      const qsizetype fim = separador < 0 ? argumentos.size() : separador;
      argumento = argumentos.mid(inicioArgumento, fim - inicioArgumento);
      // Moves past the separator, so "A;;B" gives "A", then an empty argument, then "B".
      inicioArgumento = separador < 0 ? argumentos.size() : separador + 1;
    }
    if (argumento.isEmpty()) {
      // The place and the character after it go, and i is not advanced, so the character that slid
      // into position i is examined next. When the place is the last two characters of the text,
      // QString::remove stops at the end.
      texto.remove(i, 3);
    } else {
      texto.replace(i, 2, argumento);
      // Skipping past the inserted argument keeps a "%s" inside an argument from being filled in
      // turn.
      i += argumento.size();
    }
  }
  // A question mark anywhere in the text, not only at its end, stops the full stop from being
  // added.
  if (!texto.contains(u'?') && !texto.endsWith(u'.')) texto += u'.';
  return texto;
}
