/*
 * Implements the one description of the declaration header row: a table giving each column's name,
 * kind, the tables that keep it and the store procedures that take it as input. The static helpers
 * derive column lists, names, SELECT text and procedure inputs from that table alone. Da builds a
 * row from a TTolv for one kind of store, and Preenche then passes it to that store's procedure.
 * Le and LeDeclaracao read rows from queries, and Carrega loads a TTolv from one. GravaDoIndice
 * and DoIndice copy the columns NasDuasBases picks from one base into a row of the other.
 */
#include "nucleo/colecoes/LinhaTolvs.h"

#include <QFileInfo>

#include <iterator>

#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"

namespace {

using L = LinhaTolvs;
using Tipo = LinhaTolvs::Tipo;

// Short aliases for the flags, so each row of kDescricoes keeps its columns; "tables" and "inputs"
// are or-ed masks of Tabela and Entrada values.
constexpr uint8_t I = L::kTolvsIndice;
constexpr uint8_t D = L::kTolvsDeclaracao;
constexpr uint8_t R = L::kResponsaveis;
constexpr uint8_t GI = L::kGravaIndice;
constexpr uint8_t GD = L::kGravaDeclaracao;
constexpr uint8_t NN = L::kNovoNumero;

// In the order of LinhaTolvs::Coluna, which is the tables' order.
constexpr L::Descricao kDescricoes[] = {
    // column               kind            tables     inputs
    {"TOLV_DK",             Tipo::Inteiro,  I | D,     GI},
    {"IN_PF_PJ",            Tipo::Texto,    I | D,     GI | GD | NN},
    {"NR_PF_PJ",            Tipo::Texto,    I | D,     GI | GD | NN},
    {"AN_RETENCA",          Tipo::Texto,    I | D,     GI | GD | NN},
    {"NM_NM_EMPR",          Tipo::Texto,    I | D,     GI | GD | NN},
    {"IN_NATUREZADECLAR",   Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_GERACAO",          Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_TIPO",             Tipo::Inteiro,  D,         GD},
    {"IN_ADM_FC",           Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_ADVOGADO",         Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_PLANOSAUDE",       Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_SERVICONOTARIAL",  Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_COPA",             Tipo::Inteiro,  I | D,     GI | GD},
    {"IN_REMESSA",          Tipo::Texto,    I | D,     GI | GD},
    {"IN_LUCDIV",           Tipo::Texto,    I | D,     GI | GD},
    {"IN_PAGTITMIC",        Tipo::Texto,    I | D,     GI | GD},
    {"IN_OSTENSIVO",        Tipo::Texto,    I | D,     GI | GD},
    {"SCP",                 Tipo::Texto,    I,         GI},
    {"IN_RETIFIC",          Tipo::Texto,    I | D,     GI | GD},
    {"IN_ENCERRA",          Tipo::Texto,    I | D,     GI | GD},
    {"DATA_EVENTO",         Tipo::Data,     I | D,     GI | GD},
    {"TIPO_EVENTO",         Tipo::Inteiro,  I | D,     GI | GD},
    {"NR_RECIBO",           Tipo::Texto,    I | D,     GI | GD},
    {"NR_EST_RESP",         Tipo::Texto,    I | D,     GI | GD},
    {"RESP_NO_CNPJ",        Tipo::Texto,    I | D,     GI | GD},
    {"RESP_PF",             Tipo::Texto,    I | D | R, GI | GD},
    {"NM_RESP",             Tipo::Texto,    D | R,     GI | GD},
    {"ED_DDD",              Tipo::Texto,    D | R,     GI | GD},
    {"ED_TELEFONE",         Tipo::Texto,    D | R,     GI | GD},
    {"ED_RAMAL",            Tipo::Texto,    D | R,     GI | GD},
    {"ED_FAX",              Tipo::Texto,    D | R,     GI | GD},
    {"ED_EMAIL",            Tipo::Texto,    D | R,     GI | GD},
    {"DATA_GERA",           Tipo::DataHora, I | D,     GI | GD},
    {"NR_DISQUETES",        Tipo::Inteiro,  I | D,     GI | GD},
    {"NR_ESTABES",          Tipo::Inteiro,  I | D,     GI | GD},
    {"ARQUIVO",             Tipo::Texto,    I,         GI},
    {"IN_STATUS",           Tipo::Inteiro,  I,         0},
};
// kDescricoes is indexed by Coluna, so the build stops if a column is added to the enum without a
// row here.
static_assert(std::size(kDescricoes) == L::kColunas, "one description per column");

// The nature Da lists a person's declaration with and Carrega forces for kind "1" read from the
// index; kNaturezaInicial is Carrega's fallback for a declaration's own row whose nature is
// unknown.
constexpr int kNaturezaPessoaFisica = 9;
constexpr int kNaturezaInicial = 8;

// Indice and Adocao both store through the index's procedure, so they share its inputs; a value
// outside the enum yields 0, and Entradas then returns no columns.
uint8_t EntradaDe(L::Gravacao gravacao) {
  switch (gravacao) {
    case L::Gravacao::Indice:
    case L::Gravacao::Adocao: return L::kGravaIndice;
    case L::Gravacao::Declaracao: return L::kGravaDeclaracao;
    case L::Gravacao::NovoNumero: return L::kNovoNumero;
  }
  return 0;
}

// Any nonzero indicator is written "S"; Carrega reads back anything but "N" as on.
QString SN(uint8_t indicador) { return indicador ? QStringLiteral("S") : QStringLiteral("N"); }

// The index's copy of the partnership mark, as every store of the header writes it.
QString Scp(bool ostensivo) { return ostensivo ? QStringLiteral("T") : QStringLiteral("F"); }

// The event date as stored: none is the date zero; a date that is not one refuses the save.
QDate DataEvento(const TTolv& tolv) {
  const QString texto = tolv.GetDataEvento();
  // The blank masks of a date field, with a four- or two-digit year, count as no date, as does
  // whitespace.
  if (texto.trimmed().isEmpty() || texto == u"  /  /    " || texto == u"  /  /  ") return TTolv::DataZero().date();
  QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // Fallback for single-digit day or month, e.g. "5/3/2014".
  if (!data.isValid()) data = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
  if (!data.isValid()) throw ETolvError(Mensagens::kDataEventoInvalida, texto);
  return data;
}

// Without an error list on the declaration, the error is dropped.
void AdicionaErro(TTolv& tolv, const TErro& erro) {
  if (TErros* erros = tolv.GetErros()) erros->Adiciona(std::make_unique<ETolvError>(erro));
}

}  // namespace

// Valid only while kDescricoes keeps the enum's order.
const LinhaTolvs::Descricao& LinhaTolvs::Descreve(Coluna coluna) { return kDescricoes[coluna]; }

bool LinhaTolvs::NasDuasBases(Coluna coluna) {
  const uint8_t tabelas = Descreve(coluna).tabelas;
  return coluna != kTolvDk && (tabelas & kTolvsDeclaracao) && (tabelas & (kTolvsIndice | kResponsaveis));
}

QString LinhaTolvs::NomeTabela(Tabela tabela) {
  // The index and a declaration's database both call their header table TOLVS; only the table
  // value tells them apart.
  return tabela == kResponsaveis ? QStringLiteral("RESPONSAVEIS") : QStringLiteral("TOLVS");
}

QString LinhaTolvs::Nome(Coluna coluna, Tabela tabela) {
  if (coluna == kRespPf && tabela == kResponsaveis) return QStringLiteral("NR_PF");
  return QString::fromLatin1(kDescricoes[coluna].nome);
}

std::vector<LinhaTolvs::Coluna> LinhaTolvs::Colunas(Tabela tabela) {
  std::vector<Coluna> colunas;
  for (int c = 0; c < kColunas; ++c)
    if (kDescricoes[c].tabelas & tabela) colunas.push_back(Coluna(c));
  return colunas;
}

QStringList LinhaTolvs::Nomes(Tabela tabela) {
  QStringList nomes;
  for (Coluna c : Colunas(tabela)) nomes << Nome(c, tabela);
  return nomes;
}

std::vector<LinhaTolvs::Coluna> LinhaTolvs::Entradas(Gravacao gravacao) {
  const uint8_t entrada = EntradaDe(gravacao);
  std::vector<Coluna> colunas;
  for (int c = 0; c < kColunas; ++c)
    if (kDescricoes[c].entradas & entrada) colunas.push_back(Coluna(c));
  return colunas;
}

QString LinhaTolvs::Procedimento(Gravacao gravacao) {
  return gravacao == Gravacao::NovoNumero ? QStringLiteral("ATU_TOLV") : QStringLiteral("INCLUI_ATU_TOLV");
}

// For example, Selecao(kResponsaveis) gives "SELECT NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL,
// ED_FAX, ED_EMAIL FROM RESPONSAVEIS".
QString LinhaTolvs::Selecao(Tabela tabela) {
  return QStringLiteral("SELECT ") + Nomes(tabela).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + NomeTabela(tabela);
}

LinhaTolvs LinhaTolvs::Le(const bd::Consulta& consulta, Tabela tabela) {
  // The index's rows come with their person responsible.
  const uint8_t tabelas = tabela == kTolvsIndice ? kTolvsIndice | kResponsaveis : tabela;
  LinhaTolvs linha;
  for (int c = 0; c < kColunas; ++c)
    if (kDescricoes[c].tabelas & tabelas) linha.m_valores[c] = consulta.campo(Nome(Coluna(c), tabela)).valor();
  return linha;
}

std::optional<LinhaTolvs> LinhaTolvs::LeDeclaracao(bd::Transacao& transacao) {
  bd::Consulta consulta(transacao, Selecao(kTolvsDeclaracao));
  consulta.abre();
  // Only the first row is read.
  if (consulta.eof()) return std::nullopt;
  return Le(consulta, kTolvsDeclaracao);
}

bool LinhaTolvs::GravaDoIndice(bd::Transacao& indice, bd::Transacao& declaracao, const QString& arquivo) {
  // The left join still finds a declaration with no matching responsible; the file name is matched
  // trimmed and case-insensitively.
  bd::Consulta consulta(indice, QStringLiteral("SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = R.NR_PF\n"
                                               "WHERE UPPER(TRIM(D.ARQUIVO)) = :ARQUIVO"));
  // Only the file name is compared, upper-cased: "/pasta/abc.db" is looked up as "ABC.DB".
  consulta.param(QStringLiteral("ARQUIVO"), QFileInfo(arquivo).fileName().toUpper());
  consulta.abre();
  if (consulta.eof()) return false;
  const LinhaTolvs doIndice = Le(consulta, kTolvsIndice);
  // The index query is closed before anything is written to the declaration.
  consulta.fecha();
  // A declaration with no header row starts from an empty row, so its columns the index does not
  // share go as default values.
  LinhaTolvs cabecalho = LeDeclaracao(declaracao).value_or(LinhaTolvs());
  for (int i = 0; i < kColunas; ++i)
    if (NasDuasBases(Coluna(i))) cabecalho.Define(Coluna(i), doIndice[Coluna(i)]);
  bd::Procedimento procedimento(declaracao, Procedimento(Gravacao::Declaracao));
  cabecalho.Preenche(procedimento, Gravacao::Declaracao);
  procedimento.executa();
  return true;
}

LinhaTolvs LinhaTolvs::Da(TTolv& tolv, Gravacao gravacao) {
  // Before any value: a date that is not one refuses the whole store.
  const QDate dataEvento = gravacao == Gravacao::NovoNumero ? QDate() : DataEvento(tolv);
  LinhaTolvs l;
  auto& v = l.m_valores;
  TContribuinte& declarante = tolv.GetContribuinte();
  const bool empresa = declarante.GetTipo() == kNiCnpj;
  v[kAnRetenca] = tolv.GetAnoCalendario();
  v[kInPfPj] = QString::number(declarante.GetTipo());
  v[kNrPfPj] = declarante.GetBase();
  v[kNmNmEmpr] = declarante.GetNome().GetValor();
  // The four identity columns set so far are exactly ATU_TOLV's inputs.
  if (gravacao == Gravacao::NovoNumero) return l;

  const uint8_t natureza = tolv.GetCodigoNatureza();
  v[kDataGera] = tolv.GetDataGeracao();
  v[kDataEvento] = dataEvento;
  v[kTipoEvento] = int(tolv.GetTipoEvento());
  v[kInRetific] = tolv.GetTipoDeclaracao();
  v[kInEncerra] = tolv.GetSituacaoEspecial() ? QStringLiteral("1") : QStringLiteral("0");
  v[kNrDisquetes] = tolv.GetNrDisquetes();
  v[kNrEstabes] = tolv.GetNrEstabelecimentos();
  // 255 means no generation code and is stored as null.
  v[kInGeracao] = natureza == 255 ? bd::Dado() : bd::Dado(int(natureza));
  v[kInAdmFc] = int(tolv.GetInAdmFC());
  v[kInAdvogado] = int(tolv.GetInAdvogado());
  v[kNrRecibo] = tolv.GetNrRecibo().GetValor();
  v[kInServicoNotarial] = int(tolv.GetInServicoNotarial());
  v[kInCopa] = int(tolv.GetInCopa());
  v[kInPlanoSaude] = int(tolv.GetInPlanoSaude());
  v[kInRemessa] = SN(tolv.GetInRemessa());
  v[kInLucDiv] = SN(tolv.GetInLucDiv());
  v[kInPagTitMic] = SN(tolv.GetInPagTitMic());
  v[kInOstensivo] = SN(tolv.GetInOstensivo());
  // Digits nine to twelve of the responsible establishment: "12345678000190" gives "0001". Carrega
  // rebuilds the establishment from the declarant's first eight digits and this order.
  v[kNrEstResp] = empresa ? tolv.GetEstabelecimentoResponsavel().GetNiDigitos().mid(8, 4) : QString();
  v[kRespNoCnpj] = empresa ? tolv.GetRespCnpj().GetBase() : QString();

  bool responsavel = true;
  const TResponsavel& r = tolv.GetResponsavel();
  if (gravacao == Gravacao::Declaracao) {
    v[kInTipo] = 0;
    v[kInNatureza] = int(natureza);
    // The declaration keeps the responsible only when valid and with digits; otherwise the
    // responsible columns stay unset.
    responsavel = r.ValidaContribuinte() == 0 && !r.GetNiDigitos().isEmpty();
  } else {
    const bool adocao = gravacao == Gravacao::Adocao;
    // An empty key is stored as null, not as 0.
    v[kTolvDk] = tolv.GetTolvDK().isEmpty() ? bd::Dado() : bd::Dado(tolv.GetTolvDK().toInt());
    v[kScp] = Scp(tolv.GetInOstensivo());
    // A person's declaration is listed with the person's nature, whatever it holds; an adopted
    // file keeps its own.
    v[kInNatureza] = declarante.GetTipo() == kNiCpf && !adocao ? kNaturezaPessoaFisica : int(natureza);
    // The index's row of a saved declaration always carries the responsible; an adopted file's
    // only when it is valid.
    responsavel = !adocao || r.ValidaContribuinte() == 0;
    // An adopted file is listed under its own file name, a saved declaration under its database's
    // name.
    v[kArquivo] = adocao ? tolv.GetArquivo() : tolv.GetNomeBancoDeclaracao();
  }
  // The person responsible whole, or not at all.
  if (responsavel) {
    v[kRespPf] = r.GetBase();
    v[kNmResp] = r.GetNome().GetValor();
    v[kEdDdd] = r.GetFone().GetDDD().GetValor();
    v[kEdTelefone] = r.GetFone().GetNumero().GetValor();
    v[kEdRamal] = r.GetFone().GetRamal().GetValor();
    v[kEdFax] = r.GetFax().GetNumero().GetValor();
    v[kEdEmail] = r.GetEmail().GetValor();
  }
  return l;
}

LinhaTolvs LinhaTolvs::DoIndice(const LinhaTolvs& indice, const LinhaTolvs& declaracao) {
  LinhaTolvs linha = indice;
  for (int c = 0; c < kColunas; ++c)
    if (NasDuasBases(Coluna(c))) linha.m_valores[c] = declaracao.m_valores[c];
  // Recomputes SCP from the declaration's IN_OSTENSIVO: null or "N" gives "F", anything else "T",
  // as Da writes it through Scp.
  linha.m_valores[kScp] = Scp(!declaracao.Nulo(kInOstensivo) && declaracao.Texto(kInOstensivo).trimmed() != u"N");
  return linha;
}

void LinhaTolvs::Preenche(bd::Procedimento& procedimento, Gravacao gravacao) const {
  // Cleared first, so a parameter this store does not take keeps nothing from an earlier fill.
  procedimento.limpaParametros();
  for (Coluna c : Entradas(gravacao)) procedimento.param(Nome(c), m_valores[c]);
}

void LinhaTolvs::CarregaIndicadores(TTolv& tolv) const {
  // An integer indicator is on when not null and not 0, a text one when not null and not "N".
  auto ligado = [this](Coluna c) -> uint8_t { return !Nulo(c) && Inteiro(c) != 0 ? 1 : 0; };
  // Trimmed, so a padded "N " still counts as off.
  auto ligadoSN = [this](Coluna c) -> uint8_t { return !Nulo(c) && Texto(c).trimmed() != u"N" ? 1 : 0; };
  tolv.SetInAdmFC(ligado(kInAdmFc));
  tolv.SetInAdvogado(ligado(kInAdvogado));
  tolv.SetInPlanoSaude(ligado(kInPlanoSaude));
  tolv.SetInServicoNotarial(ligado(kInServicoNotarial));
  tolv.SetInCopa(ligado(kInCopa));
  tolv.SetInRemessa(ligadoSN(kInRemessa));
  tolv.SetInOstensivo(ligadoSN(kInOstensivo));
}

void LinhaTolvs::CarregaContatos(TResponsavel& responsavel) const {
  responsavel.GetNome().SetNomeComErro(Texto(kNmResp));
  // One area code for both numbers.
  const QString ddd = Texto(kEdDdd);
  responsavel.GetFone().GetDDD().SetValorComErro(ddd);
  responsavel.GetFone().GetNumero().SetValorComErro(Texto(kEdTelefone));
  responsavel.GetFone().GetRamal().SetValorComErro(Texto(kEdRamal));
  // The fax takes the phone's area code, since the row has no column for its own.
  responsavel.GetFax().GetDDD().SetValorComErro(ddd);
  responsavel.GetFax().GetNumero().SetValorComErro(Texto(kEdFax));
  responsavel.GetEmail().SetValorComErro(Texto(kEdEmail));
}

void LinhaTolvs::Carrega(TTolv& tolv, Tabela origem) const {
  const bool indice = origem == kTolvsIndice;
  if (indice) {
    // Only index rows carry the key and the file name.
    tolv.SetTolvDK(QString::number(Inteiro(kTolvDk)));
    tolv.SetArquivo(Texto(kArquivo));
  }
  tolv.SetFonteDK(QStringLiteral("1"));
  tolv.CarregaAnoCalendario(Texto(kAnRetenca).trimmed());
  const QString retific = Texto(kInRetific).trimmed();
  // An empty IN_RETIFIC loads as "O".
  tolv.CarregaTipoDeclaracao(retific.isEmpty() ? QStringLiteral("O") : retific);
  try {
    // A non-numeric IN_ENCERRA converts to 0; a value SetSituacaoEspecial refuses goes to the
    // error list instead of stopping the load.
    tolv.SetSituacaoEspecial(Nulo(kInEncerra) ? 0 : uint8_t(Texto(kInEncerra).trimmed().toInt()));
  } catch (const ETolvError& e) {
    AdicionaErro(tolv, e);
  }
  tolv.SetNrDisquetes(int(Inteiro(kNrDisquetes)));
  tolv.SetNrEstabelecimentos(int(Inteiro(kNrEstabes)));

  TContribuinte& declarante = tolv.GetContribuinte();
  const QString tipo = Texto(kInPfPj).trimmed();
  const QString numero = Texto(kNrPfPj).trimmed();
  const QString nome = Texto(kNmNmEmpr);
  // Kind "1" takes a nine-digit base and is its own responsible establishment, with no responsible
  // CNPJ; any kind other than "1" or "2" leaves the declarant as it was.
  if (tipo == u"1") {
    declarante.SetNiPelaBaseComErro(numero.left(9));
    declarante.GetNome().SetNomeComErro(nome);
    tolv.GetEstabelecimentoResponsavel().SetNiPelaBaseComErro(numero.left(9));
    tolv.GetRespCnpj().Limpar();
  } else if (tipo == u"2") {
    declarante.SetNiPelaBaseComErro(numero.left(12));
    declarante.GetNome().SetNomeComErro(nome);
    const QString respCnpj = Texto(kRespNoCnpj).trimmed();
    if (respCnpj.isEmpty())
      tolv.GetRespCnpj().Limpar();
    else
      tolv.GetRespCnpj().SetNiPelaBaseComErro(respCnpj);
    const QString ordem = Texto(kNrEstResp).trimmed();
    tolv.GetEstabelecimentoResponsavel().SetNiPelaBaseComErro(
        !ordem.isEmpty() && ordem != u"0000" ? numero.left(8) + ordem : numero.left(12));
  }

  // After the identity, so that the nature is checked against this declarant's kind.
  TNaturezas& naturezas = tolv.GetNaturezas();
  const bool semNatureza = Nulo(kInNatureza);
  const int natureza = int(Inteiro(kInNatureza));
  if (indice) {
    // A person has one nature, whatever an earlier import left in IN_GERACAO.
    if (tipo == u"1")
      tolv.SetCodigoNatureza(kNaturezaPessoaFisica);
    else if (!Nulo(kInGeracao))
      tolv.SetCodigoNatureza(int(Inteiro(kInGeracao)));
    // Index rows set the nature code from IN_GERACAO but load the nature itself from
    // IN_NATUREZADECLAR, when that is not null.
    if (!semNatureza) tolv.CarregaNatureza(naturezas.BuscaNatureza(natureza));
  } else {
    // A file of unknown nature is adopted with the nature of an entity whose nature changed.
    TNatureza* conhecida = semNatureza ? nullptr : naturezas.BuscaNatureza(natureza);
    // A null nature, one not found, or one with an empty description all fall back to
    // kNaturezaInicial.
    if (!conhecida || conhecida->GetDescricao().isEmpty()) conhecida = naturezas.BuscaNatureza(kNaturezaInicial);
    tolv.CarregaNatureza(conhecida);
  }

  CarregaIndicadores(tolv);
  // Same rule as ligadoSN; these two are read here, outside the indicators another establishment
  // lends.
  tolv.SetInLucDiv(!Nulo(kInLucDiv) && Texto(kInLucDiv).trimmed() != u"N" ? 1 : 0);
  tolv.SetInPagTitMic(!Nulo(kInPagTitMic) && Texto(kInPagTitMic).trimmed() != u"N" ? 1 : 0);

  tolv.GetNrRecibo().CarregaValor(Texto(kNrRecibo));
  const QDate dataEvento = Data(kDataEvento);
  // An invalid date, or one not after the zero date, loads as the zero date, written as
  // "dd/MM/yyyy" text, the form DataEvento parses back.
  tolv.SetDataEvento((dataEvento.isValid() && dataEvento > TTolv::DataZero().date() ? dataEvento
                                                                                     : TTolv::DataZero().date())
                         .toString(QStringLiteral("dd/MM/yyyy")));
  tolv.SetTipoEvento(uint8_t(Inteiro(kTipoEvento)));

  TResponsavel& responsavel = tolv.GetResponsavel();
  const QString cpf = Texto(kRespPf).trimmed();
  // No CPF clears the whole responsible, matching Da, which writes it whole or not at all.
  if (cpf.isEmpty()) {
    responsavel.LimpaTudo();
  } else {
    responsavel.SetNiPelaBaseComErro(cpf);
    CarregaContatos(responsavel);
  }

  // A null generation time loads as the zero date-time.
  tolv.SetDataGeracao(Nulo(kDataGera) ? TTolv::DataZero() : m_valores[kDataGera].comoDataHora());
  // Runs once every field above is loaded.
  tolv.AtualizaPossuiDeducoes();
}
