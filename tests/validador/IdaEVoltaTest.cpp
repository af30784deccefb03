// A declaration written by the program, imported into an empty program folder and written again
// gives the same file, byte for byte but the envelope's moment of writing.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "ImportacaoTeste.h"
#include "logica/IServicosVerificacao.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/TVerificacaoPendencias.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/UnidadesFalsas.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace ida_e_volta_testes {

namespace {

using namespace importacao_teste;

// Letters only, no letter four times in a row: one syllable per digit.
QString Nome(int i) {
  static const char* const silabas[10] = {"BA", "CE", "DI", "FO", "GU", "LA", "ME", "NI", "PO", "RU"};
  QString nome = QStringLiteral("PESSOA ");
  for (QChar c : QString::number(i)) nome += QString::fromLatin1(silabas[c.digitValue()]);
  return nome;
}

QString Serie(const QString& tipo, const QList<int64_t>& valores, int meses = 13) {
  QStringList v;
  for (int m = 0; m < meses; ++m) v << (m < valores.size() && valores[m] ? QString::number(valores[m]) : QString());
  return tipo + u'|' + v.join(u'|') + u'|';
}

// A company's declaration with every section, about `linhas` file lines, that the analysis and
// the verification find no fault in.
QStringList Gerada(int linhas) {
  QStringList l{kCabecalho, QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444|||JOSE@EXEMPLO.COM|"),
                QStringLiteral("DECPJ|11444777000161|PADARIA PAO QUENTE LTDA|0|11144477735|N|S|S|S|S|N|N||"),
                QStringLiteral("IDREC|0561|")};
  for (int i = 0; l.size() < linhas - 50; ++i) {
    l << QStringLiteral("BPFDEC|%1|%2||").arg(Cpf(i), Nome(i));
    QList<int64_t> meses(12, 100000 + i);
    meses << 50000;
    l << Serie(QStringLiteral("RTRT"), meses) << Serie(QStringLiteral("RTIRF"), {1000 + i % 100});
    if (i % 10 == 0)
      l << Serie(QStringLiteral("RTPO"), {11000}) << Serie(QStringLiteral("RTPP"), {0, 0, 10})
        << Serie(QStringLiteral("RTDP"), {0, 0, 0, 18959}) << Serie(QStringLiteral("RTPA"), {0, 0, 0, 0, 30000})
        << Serie(QStringLiteral("CJAA"), {101}) << Serie(QStringLiteral("CJAC"), {0, 202})
        << Serie(QStringLiteral("ESRT"), {0, 0, 303}) << Serie(QStringLiteral("ESPO"), {0, 0, 0, 404})
        << Serie(QStringLiteral("ESIR"), {0, 0, 0, 0, 0, 0, 0, 808}) << Serie(QStringLiteral("ESDJ"), {0, 0, 0, 0, 0, 0, 0, 0, 909})
        << Serie(QStringLiteral("RIP65"), {178777}) << Serie(QStringLiteral("RIDAC"), {0, 2000})
        << Serie(QStringLiteral("RIIRP"), {0, 0, 3000}) << Serie(QStringLiteral("RIAP"), {0, 0, 0, 4000})
        << QStringLiteral("RIPTS|60000|") << QStringLiteral("RIL96|70000|") << QStringLiteral("RIO|80000|PREMIO DE LOTERIA|");
  }
  l << QStringLiteral("IDREC|1708|");
  for (int k = 1; k <= 3; ++k)
    l << QStringLiteral("BPJDEC|%1|SERVICOS TECNICOS %2 LTDA|").arg(Cnpj(QStringLiteral("11222333%1").arg(k, 4, 10, QChar(u'0'))), Nome(k))
      << Serie(QStringLiteral("RTRT"), {123456789}) << Serie(QStringLiteral("RTIRF"), {1851852});
  l << QStringLiteral("FCI|%1|FUNDO A|").arg(Cnpj(QStringLiteral("334445550001"))) << QStringLiteral("IDREC|6800|");
  for (int i = 0; i < 3; ++i)
    l << QStringLiteral("BPFFCI|%1|%2||").arg(Cpf(i), Nome(i)) << Serie(QStringLiteral("RTRT"), {10000 + i})
      << Serie(QStringLiteral("RTIRF"), {100});
  l << QStringLiteral("PROC|1|00000011120134010000||||") << QStringLiteral("IDREC|5928|")
    << QStringLiteral("BPFPROC|%1|%2||").arg(Cpf(5), Nome(5)) << Serie(QStringLiteral("RTRT"), {0, 0, 3300})
    << QStringLiteral("PROC|2|00012345620138260100|2|99888777000282|ESCRITORIO AVILA ADVOGADOS|")
    << QStringLiteral("IDREC|5936|") << QStringLiteral("BPFPROC|%1|%2||").arg(Cpf(1), Nome(1))
    << Serie(QStringLiteral("RTRT"), {40000}) << Serie(QStringLiteral("RTIRF"), {4000});
  l << QStringLiteral("RRA|1|||||") << QStringLiteral("IDREC|1889|")
    << QStringLiteral("BPFRRA|%1|%2|APOSENTADORIA||").arg(Cpf(2), Nome(2)) << Serie(QStringLiteral("RTRT"), {100000})
    << Serie(QStringLiteral("RTIRF"), {1500}) << Serie(QStringLiteral("QTMESES"), {120}, 12)
    << QStringLiteral("RRA|2|00099988820134010000||||") << QStringLiteral("IDREC|1889|")
    << QStringLiteral("BPFRRA|%1|%2|PENSAO||").arg(Cpf(3), Nome(3)) << Serie(QStringLiteral("RTRT"), {50000})
    << Serie(QStringLiteral("QTMESES"), {10}, 12);
  l << QStringLiteral("PSE|") << QStringLiteral("OPSE|%1|SAUDE DOURO LTDA|123455|").arg(Cnpj(QStringLiteral("998887770001")))
    << QStringLiteral("TPSE|%1|%2|150000|").arg(Cpf(0), Nome(0)) << QStringLiteral("DTPSE||20050101|JULIA SOUZA|04|10050|")
    << QStringLiteral("DTPSE|%1|19700101|%2|03|1234|").arg(Cpf(4), Nome(4))
    << QStringLiteral("TPSE|%1|%2|1000|").arg(Cpf(1), Nome(1));
  l << QStringLiteral("RPDE|") << QStringLiteral("BRPDE|1|586||N|S|%1|JEAN DARC||||||||||").arg(Cpf(7))
    << QStringLiteral("VRPDE|20130115|0473|110|50000|0|40|")
    << QStringLiteral("BRPDE|2|249|US123|N|N||ACME CORP LTD|900|MAIN STREET|12|||90210|LOS ANGELES|CA|15550100|")
    << QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|");
  l << QStringLiteral("INF|%1|PRIMEIRA LINHA|").arg(Cpf(0)) << QStringLiteral("FIMTOLV|");
  return l;
}

class SemJanela : public IServicosVerificacao {
 public:
  void IrParaPendencia(const QString&, const QString&, int) override {}
  void VerificacaoEmExecucao(bool) override {}
};

// Program folders of their own (the first the fixture's), a home drive for the written files.
class RoundTrip : public ComImportacao {
 protected:
  // Imports the file into the folder the program points at, with the wizard's default choices.
  void ImportaLimpo(const QString& arquivo) {
    ASSERT_EQ(ImportaArquivo(arquivo), TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
    EXPECT_EQ(Dados().Contagem.Erros, 0);
    EXPECT_EQ(Dados().Contagem.Avisos, 0) << analise_teste::LinhasLog(CaminhoLog()).join(u'\n').toStdString();
    m_sessao.reset();
    TColecao::FechaConexoes();
  }
  // Verifies the declaration, then writes it into `pasta`; the written file's bytes. Loaded as the
  // open dialog loads it (`comoDialogo`: no list to keep a value that breaks a rule, which raises).
  QByteArray Grava(const QString& pasta, bool verifica, const QString& ni = kCnpj, const QString& uf = QStringLiteral("SP"),
                   bool comoDialogo = false) {
    TErros erros;
    TTolv tolv;
    if (!comoDialogo) tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(ni.size() == 11 ? kNiCpf : kNiCnpj);
    tolv.GetContribuinte().SetNi(ni);
    tolv.CarregaAnoCalendario(QStringLiteral("2013"));
    QByteArray bytes;
    {
      TColecaoTolv indice;
      bool carregada = false;
      EXPECT_NO_THROW(carregada = indice.CarregaTolv(tolv));
      EXPECT_TRUE(carregada);
      if (!carregada) return bytes;
      if (verifica) {
        SemJanela servicos;
        TVerificacaoPendencias v;
        v.SetServicos(&servicos);
        v.SetDeclaracoes({QStringLiteral("2013") + tolv.GetContribuinte().GetBase()});
        int contador = 0;
        EXPECT_TRUE(v.ExecutarVerificacao(contador));
        EXPECT_EQ(v.GetNumErros(), 0);
        for (const LinhaVerificacao& linha : v.GetLinhas())
          if (linha.Tipo() == u"01") ADD_FAILURE() << linha.Texto().toStdString();
      }
      QDir().mkpath(pasta);
      PedidoGravacao pedido;
      pedido.Arquivo = pasta + u'/' + ArquivoDeclaracao::Nome(tolv, QStringLiteral("dec"));
      pedido.Banco = Pastas::dados() + u'/' + tolv.GetNomeBancoDeclaracao();
      pedido.Uf = uf;
      pedido.ItensVerificados = 10;
      TArquivoTolv escritor;
      const ResultadoGravacao r = escritor.GravaArquivo(pedido, tolv);
      EXPECT_TRUE(r.Gravada()) << r.Codigo() << r.falha.toStdString();
      QFile f(pedido.Arquivo);
      if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
      m_arquivoGravado = pedido.Arquivo;
    }
    TColecao::FechaConexoes();
    return bytes;
  }

  QTemporaryDir m_casa;
  UnidadesFalsas m_unidades{{Unidade{m_casa.path(), TipoUnidade::Fixa, QStringLiteral("casa"), true}}};
  QString m_arquivoGravado;
};

TEST_F(RoundTrip, AGeneratedDeclarationComesBackByteForByte) {
  const QStringList gerada = Gerada(10000);
  ASSERT_GE(gerada.size(), 10000);
  Escreve(gerada);
  ASSERT_NO_FATAL_FAILURE(ImportaLimpo(Arquivo()));
  const QByteArray primeira = Grava(m_casa.path() + QStringLiteral("/primeira"), true);
  ASSERT_FALSE(primeira.isEmpty());
  const QString escrito = m_arquivoGravado;

  // An empty program folder of its own.
  PastaProgramaTemp outra(true);
  ASSERT_NO_FATAL_FAILURE(ImportaLimpo(escrito));
  const QByteArray segunda = Grava(m_casa.path() + QStringLiteral("/segunda"), false);
  Pastas::definePrograma(m_pasta.caminho());
  const QList<QByteArray> a = primeira.split('\n');
  const QList<QByteArray> b = segunda.split('\n');
  ASSERT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i], b[i]) << "linha " << i + 1;
}

// A declaration file as the writer writes it, about `linhas` lines: the declarant (a person or a
// company) paying persons under two codes, each line with its income and tax withheld.
QStringList ComoOEscritorGrava(bool pessoa, int linhas) {
  QStringList l{kCabecalho, QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444|||JOSE@EXEMPLO.COM|")};
  l << (pessoa ? QStringLiteral("DECPF|12345678909|MARIA DAS DORES|N|N|N|N|||")
               : QStringLiteral("DECPJ|11444777000161|PADARIA PAO QUENTE LTDA|0|11144477735|N|N|N|N|N|N|N||"));
  const int porCodigo = (linhas - 5) / 6;
  int i = 0;
  for (const char* codigo : {"0561", "0588"}) {
    l << QStringLiteral("IDREC|%1|").arg(QString::fromLatin1(codigo));
    for (int k = 0; k < porCodigo; ++k, ++i) {
      l << QStringLiteral("BPFDEC|%1|%2||").arg(Cpf(i), Nome(i));
      QList<int64_t> meses(12, 100000 + i);
      meses << 50000;
      l << Serie(QStringLiteral("RTRT"), meses) << Serie(QStringLiteral("RTIRF"), {1000 + i % 100});
    }
  }
  l << QStringLiteral("FIMTOLV|");
  return l;
}

// What comes before the envelope.
QByteArray AteFimTolv(const QByteArray& bytes) {
  const qsizetype fim = bytes.indexOf("FIMTOLV|");
  return fim < 0 ? bytes : bytes.left(fim + 8);
}

// A person's and a company's file imported into an empty program folder, opened as the open dialog
// opens it, written again: the same bytes up to the trailer.
class ImportedOpensAndWrites : public RoundTrip, public testing::WithParamInterface<bool> {};

TEST_P(ImportedOpensAndWrites, TheWrittenFileIsTheImportedOne) {
  const bool pessoa = GetParam();
  const QStringList gerada = ComoOEscritorGrava(pessoa, 2000);
  ASSERT_GE(gerada.size(), 1990);
  Escreve(gerada);
  QFile f(Arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray importado = f.readAll();
  ASSERT_NO_FATAL_FAILURE(ImportaLimpo(Arquivo()));
  const QString ni = pessoa ? QStringLiteral("12345678909") : kCnpj;
  const QByteArray escrito = AteFimTolv(Grava(m_casa.path() + QStringLiteral("/volta"), true, ni, QStringLiteral("SP"), true));
  const QList<QByteArray> a = AteFimTolv(importado).split('\n');
  const QList<QByteArray> b = escrito.split('\n');
  ASSERT_EQ(a.size(), b.size());
  for (qsizetype i = 0; i < a.size(); ++i)
    ASSERT_EQ(a[i], b[i]) << "linha " << i + 1;
  EXPECT_EQ(escrito, AteFimTolv(importado));
}

INSTANTIATE_TEST_SUITE_P(Declarants, ImportedOpensAndWrites, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Person" : "Company"; });

// The writer's golden files imported into an empty program folder and written again: every
// record comes back but those the writer writes and the import's layout refuses (the record goes)
// or takes without a field that fails a rule of the warning category (the field is left empty).
struct Edicao {
  int de;          // the original's record lines de to ate (1-based)
  int ate;
  const char* por;  // what the second writing has in their place; nullptr: nothing
};
struct CasoDourado {
  const char* nome;
  std::vector<Edicao> edicoes;
};
void PrintTo(const CasoDourado& c, std::ostream* os) { *os << c.nome; }

class GoldenBack : public RoundTrip, public testing::WithParamInterface<CasoDourado> {};

QStringList Registros(const QByteArray& bytes) {
  QStringList r;
  for (const QString& linha : Cp1252::decodifica(bytes).split(QStringLiteral("\r\n")))
    if (!linha.isEmpty() && !linha.startsWith(u'<')) r << linha;
  return r;
}

TEST_P(GoldenBack, ComesBackButTheRecordsTheImportRefuses) {
  const QString caso = CaminhoConstrucao(TOLV_DADOS_ENTREGA "/") + QString::fromLatin1(GetParam().nome);
  const QString original = caso + QStringLiteral("/esperado.DEC");
  QFile f(original);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList antes = Registros(f.readAll());
  ImportaArquivo(original);
  ASSERT_TRUE(Dados().Concluido);
  m_sessao.reset();
  TColecao::FechaConexoes();
  QString ni, uf;
  QFile ini(caso + QStringLiteral("/caso.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  for (const QByteArray& linha : ini.readAll().split('\n')) {
    if (linha.startsWith("ni=")) ni = QString::fromLatin1(linha.mid(3)).trimmed();
    if (linha.startsWith("uf=")) uf = QString::fromLatin1(linha.mid(3)).trimmed();
  }
  const QStringList depois = Registros(Grava(m_casa.path() + QStringLiteral("/volta"), false, ni, uf));

  QStringList esperado;
  for (int i = 1; i <= antes.size(); ++i) {
    const Edicao* edicao = nullptr;
    for (const Edicao& e : GetParam().edicoes)
      if (i >= e.de && i <= e.ate) edicao = &e;
    if (!edicao)
      esperado << antes[i - 1];
    else if (edicao->por && i == edicao->de)
      esperado << QString::fromLatin1(edicao->por);
  }
  EXPECT_EQ(depois, esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenBack,
    testing::Values(
        CasoDourado{"empresa_original",
                    {// Exempt income of cup volunteers, and a thirteenth month, on codes that admit neither.
                     {26, 26, nullptr},
                     {42, 42, nullptr},
                     // Lines of funds under codes no fund may use: every line of the fund goes.
                     {46, 68, nullptr},
                     {70, 72, nullptr},
                     // Lines of processes under codes no process may use, and a report date after
                     // the year: the processes left without a line are not written.
                     {74, 95, nullptr},
                     // The lawyer's name with a full stop, the health-plan registry with a wrong
                     // check digit and a foreign tax number with a hyphen: left empty.
                     {96, 96, "RRA|1|00011122220134010000|1|33344455508||"},
                     {110, 110, "OPSE|99888777000100|SAUDE D'OURO LTDA||"},
                     // A dependant's and a holder's name with an apostrophe.
                     {113, 113, nullptr},
                     {115, 115, nullptr},
                     {119, 119,
                      "BRPDE|2|249||N|N|11222333000181|ACME CORP'S LTD|900|MAIN STREET|12|||90210|LOS ANGELES|CA|"
                      "15550100|"}}},
        // A report date on a person declarant's line is left empty; exempt income for serious
        // illness is refused under a person declarant.
        CasoDourado{"pessoa_retificadora_situacao",
                    {{5, 5, "BPFDEC|01234567890|ANA LUCIA PRATES||"}, {8, 8, nullptr}}},
        CasoDourado{"pessoa_sem_beneficiarios", {}}));

}  // namespace

}  // namespace ida_e_volta_testes
