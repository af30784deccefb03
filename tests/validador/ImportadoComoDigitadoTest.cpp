#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "ImportacaoTeste.h"
#include "nucleo/CabecalhoCompleto.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TDeclaranteAnexo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqPlanoSaudeDAO.h"

// Its own scope: the test programs are built several files to a unit.
namespace importado_como_digitado_testes {

namespace {

using namespace importacao_teste;

// A stored row: every column by name, its value as the database layer shows it, nothing for null.
using Linha = std::map<QString, std::optional<QString>>;

const QString kIndice = QStringLiteral("Tolv.FDB");
const QString kCpfMaria = QStringLiteral("12345678909");
const QString kCpfJose = QStringLiteral("11144477735");
const QString kCnpjFundo = QStringLiteral("22333444000181");
const QString kCnpjOperadora = QStringLiteral("11222333000181");

// The monthly amounts of a line, in cents as the file has them: January to December, then the
// thirteenth.
QStringList Centavos(int base) {
  QStringList v;
  for (int m = 1; m <= 13; ++m) v << QString::number(base * 1000 + m * 7);
  return v;
}

// The same as an amount of the model.
Valor Quantia(int base, int mes) { return Valor::deDezMilesimos(int64_t(base * 1000 + mes * 7) * 100); }

// A header, two lines of the declarant (one with a serious illness and its report, one without),
// a fund and a health-plan operator, as a declaration file gives them.
QStringList Arquivo() {
  return {kCabecalho,
          QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444|12|33335555|JOSE@EXEMPLO.COM|"),
          QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|S|N|S|N|N||"),
          QStringLiteral("IDREC|0561|"),
          QStringLiteral("BPFDEC|%1|JOSE DA SILVA|20130715|").arg(kCpfJose),
          Mensal(QStringLiteral("RTRT"), Centavos(3)),
          Mensal(QStringLiteral("RIMOG"), Centavos(4)),
          QStringLiteral("BPFDEC|%1|MARIA SOUZA||").arg(kCpfMaria),
          Mensal(QStringLiteral("RTRT"), Centavos(1)),
          Mensal(QStringLiteral("RTIRF"), Centavos(2)),
          QStringLiteral("FCI|%1|FUNDO ALFA|").arg(kCnpjFundo),
          QStringLiteral("PSE|"),
          QStringLiteral("OPSE|%1|OPERADORA SAUDE LTDA|123455|").arg(kCnpjOperadora),
          QStringLiteral("TPSE|%1|MARIA SOUZA|100000|").arg(kCpfMaria),
          QStringLiteral("FIMTOLV|")};
}

// The header of the file's declarant and person responsible, keyed in; the fund's and the health
// plan's indicators, which the file's blocks call for.
void DigitaCabecalho(TTolv& tolv) {
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA EXEMPLO LTDA"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  tolv.SetNatureza(tolv.GetNaturezas().BuscaNatureza(0));
  tolv.GetRespCnpj().SetNi(kCpfJose);
  tolv.SetInAdmFC(1);
  tolv.SetInPlanoSaude(1);
  TResponsavel& r = tolv.GetResponsavel();
  r.SetNi(kCpfJose);
  r.GetNome().SetValor(QStringLiteral("JOSE DA SILVA"));
  r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
  r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
  r.GetFone().GetRamal().SetValor(QStringLiteral("12"));
  r.GetFax().GetNumero().SetValor(QStringLiteral("33335555"));
  r.GetEmail().SetValor(QStringLiteral("JOSE@EXEMPLO.COM"));
}

// The same declaration typed in: the header through the index collection, the lines through the
// lines collection, the fund through the annexes' and the operator through its data access.
void Digita() {
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  DigitaCabecalho(tolv);
  TColecaoTolv indice;
  indice.Inclui(tolv);

  using R = TRendimentosTributaveis;
  TColecaoTolvItem& itens = tolv.GetItens();
  itens.SetModoLista(false);
  auto linha = [&](TTolvAnexo& anexo, const QString& cpf, const char* nome) {
    auto l = std::make_unique<TTolvItem>(tolv, anexo);
    l->GetBeneficiario().SetNi(cpf);
    l->GetBeneficiario().GetNome().SetValor(QString::fromLatin1(nome));
    l->GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
    return l;
  };
  auto serie = [](TTolvItem& l, R::Serie s, int base) {
    for (int m = 1; m <= 13; ++m) l.GetTributaveis().GetSerie(s).Mes(m).SetValorMonetario(Quantia(base, m));
  };
  auto maria = linha(tolv, kCpfMaria, "MARIA SOUZA");
  // The illness box unticked, as the page stores it (an untouched box leaves the indicator empty).
  maria->GetInMolestia().SetValor(QStringLiteral("N"));
  serie(*maria, R::kRendimento, 1);
  serie(*maria, R::kRetido, 2);
  EXPECT_EQ(itens.Grava(*maria), TColecaoTolvItem::kIncluida);
  auto jose = linha(tolv, kCpfJose, "JOSE DA SILVA");
  serie(*jose, R::kRendimento, 3);
  serie(*jose, R::kMolestia, 4);
  jose->GetInMolestia().SetValor(QStringLiteral("S"));
  jose->GetDataLaudo().SetValor(QStringLiteral("15/07/2013"));
  EXPECT_EQ(itens.Grava(*jose), TColecaoTolvItem::kIncluida);

  TAnexoFC fundo(tolv);
  fundo.GetIdentificacao().SetNi(kCnpjFundo);
  fundo.GetIdentificacao().GetNome().SetValor(QStringLiteral("FUNDO ALFA"));
  tolv.GetColecaoAnexo().SalvaAnexo(fundo);

  TzuqPlanoSaude operadora(tolv);
  operadora.GetContribuinte().SetNi(kCnpjOperadora);
  operadora.GetContribuinte().GetNome().SetValor(QStringLiteral("OPERADORA SAUDE LTDA"));
  operadora.GetRegistroAns().SetValor(QStringLiteral("123455"));
  TzuqPlanoSaudeDAO().Inclui(operadora);
  tolv.LiberaItens();
}

// A row compared: the query that selects it, on the declaration's database or the index, and the
// columns left out (keys a sequence gives).
struct CasoLinha {
  const char* nome;
  const char* sql;
  bool indice;
  QStringList chaves;
};
void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }

// Keyed in and imported store the same row, column by column (null and an empty text told apart).
class ImportedAsTyped : public testing::TestWithParam<CasoLinha> {
 protected:
  static void SetUpTestSuite() {
    FalhasBanco::Limpa();
    CaixaMensagemFalsa caixa;
    FalhasBancoRegistradas falhas;
    {
      PastaProgramaTemp pasta(true);
      TSessaoImportacao sessao(pasta.dados() + QStringLiteral("/TEMP/dec.log"));
      sessao.Dados().SetMostraAviso(ExibeAviso);
      const QString arquivo = pasta.caminho() + QStringLiteral("/entrada.txt");
      analise_teste::GravaArquivo(arquivo, Cp1252::codifica(Arquivo().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
      const QString log = pasta.dados() + QStringLiteral("/TEMP/dec.log");
      EXPECT_EQ(sessao.Execucao().ImportaArquivo(arquivo), TExecucaoImportacao::Fim::Concluido);
      sessao.Dados().FechaLog();
      EXPECT_EQ(sessao.Dados().Contagem.Erros, 0) << analise_teste::LinhasLog(log).join(u'\n').toStdString();
      s_importadas = LeTodas(pasta);
      TColecao::FechaConexoes();
    }
    {
      PastaProgramaTemp pasta(true);
      Digita();
      s_digitadas = LeTodas(pasta);
      TColecao::FechaConexoes();
    }
    EXPECT_EQ(falhas.mensagens(), QStringList());
    FalhasBanco::Limpa();
  }

  static std::map<QString, Linha> LeTodas(const PastaProgramaTemp& pasta);

  static inline std::map<QString, Linha> s_importadas;
  static inline std::map<QString, Linha> s_digitadas;
};

const CasoLinha kLinhas[] = {
    {"Header", "SELECT * FROM TOLVS", false, {}},
    {"DeclarantsSource", "SELECT * FROM FONTES WHERE FONTE_DK = 1", false, {}},
    {"IndexRow", "SELECT * FROM TOLVS", true, {"TOLV_DK"}},
    {"PersonResponsible", "SELECT * FROM RESPONSAVEIS", true, {}},
    {"LineWithoutReport", "SELECT * FROM TOLV_ITENS WHERE E_FONTE_DK = 1 AND E_NR_PF_PJ = '123456789'", false,
     {"TOLV_ITEM_DK"}},
    {"LineWithReport", "SELECT * FROM TOLV_ITENS WHERE E_FONTE_DK = 1 AND E_NR_PF_PJ = '111444777'", false,
     {"TOLV_ITEM_DK"}},
    {"Beneficiary", "SELECT * FROM BENEFICIARIOS WHERE IN_PF_PJ = '1' AND NR_PF_PJ = '123456789'", false, {}},
    {"Fund", "SELECT * FROM FONTES WHERE NR_PF_PJ = '223334440001'", false, {"FONTE_DK"}},
    {"Operator", "SELECT * FROM TB_PS_OPERADORA", false, {"TPO_ID"}},
    {"OperatorsName", "SELECT * FROM BENEFICIARIOS WHERE IN_PF_PJ = '2' AND NR_PF_PJ = '112223330001'", false, {}},
};

std::map<QString, Linha> ImportedAsTyped::LeTodas(const PastaProgramaTemp& pasta) {
  std::map<QString, Linha> linhas;
  for (const CasoLinha& caso : kLinhas) {
    bd::Conexao c(pasta.dados() + u'/' + (caso.indice ? kIndice : kBanco));
    c.conecta();
    bd::Transacao t(c);
    bd::Consulta q(t, QString::fromLatin1(caso.sql));
    q.abre();
    Linha linha;
    if (!q.eof()) {
      for (int i = 1; i <= q.quantidadeCampos(); ++i)
        if (!caso.chaves.contains(q.campo(i).nome()))
          linha[q.campo(i).nome()] = q.campo(i).nulo() ? std::nullopt : std::optional(q.campo(i).valor().comoTexto());
      q.proximo();
      // One row each: a second would mean the two roads stored different things.
      if (!q.eof()) linha[QStringLiteral("<linhas>")] = QStringLiteral("mais de uma");
    }
    linhas[QString::fromLatin1(caso.nome)] = linha;
  }
  return linhas;
}

QString Mostra(const std::optional<QString>& v) { return v ? u'"' + *v + u'"' : QStringLiteral("null"); }

TEST_P(ImportedAsTyped, StoreTheSameRow) {
  const Linha& digitada = s_digitadas[QString::fromLatin1(GetParam().nome)];
  const Linha& importada = s_importadas[QString::fromLatin1(GetParam().nome)];
  ASSERT_FALSE(digitada.empty());
  QStringList diferencas;
  for (const auto& [coluna, valor] : digitada) {
    const auto outra = importada.find(coluna);
    const std::optional<QString> importado = outra == importada.end() ? std::optional<QString>() : outra->second;
    if (outra == importada.end() || valor != importado)
      diferencas << QStringLiteral("%1: typed %2, imported %3").arg(coluna, Mostra(valor), Mostra(importado));
  }
  for (const auto& [coluna, valor] : importada)
    if (!digitada.count(coluna)) diferencas << QStringLiteral("%1: imported only").arg(coluna);
  EXPECT_EQ(diferencas, QStringList());
}

// The import's path whole: a header with every field the file carries away from its default (a
// rectifying declaration with its receipt, each of the company's indicators, a special situation
// with its date, every contact of the person responsible) stores the rows the same declaration
// keyed in stores, column by column, and loads back with every value.
TEST(WholeHeaderImportedAsTyped, StoresTheSameRowsAndLoadsBackWhole) {
  const QStringList arquivo = {
      QStringLiteral("TOLV|2014|2013|S|123456789091|F8UCL6S|"),
      QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444|12|33335555|JOSE@EXEMPLO.COM|"),
      QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|S|S|S|S|S|S|S|20130715|"),
      QStringLiteral("FIMTOLV|")};
  const auto digita = [](TTolv& tolv) {
    DigitaCabecalho(tolv);
    tolv.SetTipoDeclaracao(QStringLiteral("R"));
    tolv.GetNrRecibo().CarregaValor(QStringLiteral("123456789091"));
    tolv.SetSituacaoEspecial(1);
    tolv.SetDataEvento(QStringLiteral("15/07/2013"));
    tolv.SetInOstensivo(1);
    tolv.SetInAdvogado(1);
    tolv.SetInRemessa(1);
    tolv.SetInCopa(1);
  };
  // The rows of a data folder, and what the declaration loaded from its index row holds.
  using Lidas = std::pair<std::map<QString, cabecalho_completo::Linha>, std::optional<QStringList>>;
  const auto le = [](const PastaProgramaTemp& pasta) {
    Lidas lidas;
    lidas.first = cabecalho_completo::LeLinhas(pasta.dados(), kBanco);
    lidas.first[QStringLiteral("source")] =
        cabecalho_completo::LeLinha(pasta.dados() + u'/' + kBanco, QStringLiteral("SELECT * FROM FONTES WHERE FONTE_DK = 1"));
    lidas.second = cabecalho_completo::ValoresDoIndice(kCnpj, QStringLiteral("2013"));
    TColecao::FechaConexoes();
    return lidas;
  };

  FalhasBanco::Limpa();
  CaixaMensagemFalsa caixa;
  FalhasBancoRegistradas falhas;
  Lidas importadas, digitadas;
  {
    PastaProgramaTemp pasta(true);
    TSessaoImportacao sessao(pasta.dados() + QStringLiteral("/TEMP/dec.log"));
    sessao.Dados().SetMostraAviso(ExibeAviso);
    const QString entrada = pasta.caminho() + QStringLiteral("/entrada.txt");
    analise_teste::GravaArquivo(entrada, Cp1252::codifica(arquivo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QString log = pasta.dados() + QStringLiteral("/TEMP/dec.log");
    EXPECT_EQ(sessao.Execucao().ImportaArquivo(entrada), TExecucaoImportacao::Fim::Concluido);
    sessao.Dados().FechaLog();
    EXPECT_EQ(sessao.Dados().Contagem.Erros, 0) << analise_teste::LinhasLog(log).join(u'\n').toStdString();
    TColecao::FechaConexoes();
    importadas = le(pasta);
  }
  {
    PastaProgramaTemp pasta(true);
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    digita(tolv);
    {
      TColecaoTolv indice;
      indice.Inclui(tolv);
    }
    tolv.LiberaItens();
    TColecao::FechaConexoes();
    digitadas = le(pasta);
  }
  EXPECT_EQ(falhas.mensagens(), QStringList());
  FalhasBanco::Limpa();

  for (const auto& [nome, linha] : digitadas.first) {
    EXPECT_FALSE(linha.empty()) << nome.toStdString();
    // The index keys its rows by a sequence; the layout marks an ostensive partner "V", data entry "T".
    EXPECT_EQ(cabecalho_completo::Diferencas(linha, importadas.first.at(nome), {QStringLiteral("TOLV_DK"), QStringLiteral("SCP")}),
              QStringList())
        << nome.toStdString();
  }
  ASSERT_TRUE(digitadas.second);
  EXPECT_EQ(importadas.second, digitadas.second);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportedAsTyped, testing::ValuesIn(kLinhas),
                         [](const testing::TestParamInfo<CasoLinha>& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace importado_como_digitado_testes
