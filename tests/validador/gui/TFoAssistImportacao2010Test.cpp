// The import wizard driven offscreen: the layout its first line names, the pages of one run, the
// question on lines the declaration already holds, and Cancelar or Esc while a pass or the
// question runs.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../CabecalhosDeclaracao.h"
#include "../ComandoImportacao.h"
#include "../ImportacaoTeste.h"
#include "../LogsCheios.h"
#include "../PastasInutilizaveis.h"
#include "../RegistrosAlheios.h"
#include "nucleo/ImportacaoCortada.h"
#include "nucleo/ReposicaoInstalada.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/PedidoTermino.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/DiscoLimitado.h"
#include "suporte/LimiteArquivos.h"
#include "suporte/TextoPdf.h"
#include "validador/LogAchados.h"
#include "validador/TImportacao.h"
#include "validador/TFoRelatoErrosImp2010.h"
#include "validador/gui/TFoAssistImportacao2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_assist_importacao2010_testes {

namespace {

using namespace importacao_teste;

// What page 4 and the summary name of the header a file gives a declaration that exists.
const QString kDoCabecalho = QStringLiteral(
    "do cabeçalho do arquivo, o nome, a natureza e a situação especial do declarante, o responsável pelo "
    "preenchimento, o responsável perante o CNPJ e a indicação de original ou retificadora com o número do recibo");
const QString kPaginaQuatro =
    QStringLiteral("Já existe Tolv para o declarante no ano-calendário. Os indicadores do arquivo serão "
                   "desconsiderados: a declaração mantém os seus, mostrados abaixo. Serão gravados na declaração, ") +
    kDoCabecalho + u'.';

class ImportWizard : public ComImportacao {
 protected:
  void SetUp() override {
    ComImportacao::SetUp();
    m_indice = std::make_unique<TColecaoTolv>();
    NovoAssistente();
  }
  void TearDown() override {
    m_assistente.reset();
    m_indice.reset();
    ComImportacao::TearDown();
  }
  void NovoAssistente() {
    m_assistente.reset();
    m_sessao.reset();
    m_sessao = std::make_unique<TSessaoImportacao>(CaminhoLog(), m_indice.get());
    m_assistente = std::make_unique<TFoAssistImportacao2010>(*m_sessao, *m_indice);
    m_assistente->show();
  }

  // What this process holds of the program folder let go: the wizard, its session, the index and
  // every connection (the command's engine takes the databases only once this one let them go).
  void Solta() {
    m_assistente.reset();
    m_sessao.reset();
    m_indice.reset();
    TColecao::FechaConexoes();
  }
  // The data folder carried onto a disk of its own of `bytes` (DiscoLimitado), what this process held
  // of it let go first and the wizard made again on it; its Pulo() says why there is none.
  std::unique_ptr<DiscoLimitado> DadosEmDiscoProprio(qint64 bytes) {
    Solta();
    auto disco = std::make_unique<DiscoLimitado>(m_pasta.dados(), bytes);
    m_indice = std::make_unique<TColecaoTolv>();
    NovoAssistente();
    return disco;
  }

  TFoAssistImportacao2010& A() { return *m_assistente; }
  template <class W>
  W* Acha(const char* nome) {
    W* w = A().findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // The name typed, and typing stopped.
  void Digita(const QString& texto) {
    Acha<QLineEdit>("EdArquivo")->setText(texto);
    A().ConfereArquivoDigitado();
  }
  // A whole run of the file through its pages, ending on page 7.
  void Executa(const QStringList& linhas) {
    Escreve(linhas);
    Digita(Arquivo());
    A().BtnAvancarClick();
    ASSERT_EQ(A().PaginaAtual(), 4);
    A().BtnAvancarClick();
    ASSERT_EQ(A().PaginaAtual(), 7);
    Dados().FechaLog();
  }
  // Runs `acao` once the question on a stored line shows, from the events the pass processes.
  void AoPerguntar(std::function<void()> acao) {
    auto* relogio = new QTimer(m_assistente.get());
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, relogio, [this, relogio, acao] {
      if (!A().PainelConflitoVisivel()) return;
      relogio->stop();
      acao();
      relogio->start();
    });
    relogio->start();
  }
  // From page 4, runs the passes and calls `cancela` once `fase` runs on page 6 (the wizard still
  // open then); whether it was called.
  bool CancelaDurante(TExecucaoImportacao::Fase fase, const std::function<void()>& cancela) {
    bool pedido = false;
    auto* relogio = new QTimer(m_assistente.get());
    relogio->setInterval(1);
    QObject::connect(relogio, &QTimer::timeout, relogio, [&] {
      if (pedido || A().PaginaAtual() != 6 || m_sessao->Execucao().GetFase() != fase) return;
      pedido = true;
      cancela();
      EXPECT_TRUE(A().isVisible());
    });
    relogio->start();
    A().BtnAvancarClick();
    delete relogio;
    return pedido;
  }
  QString Total(int linha) { return A().findChild<QLabel*>(QStringLiteral("LbTotal%1").arg(linha))->text(); }
  // What page 7 says of how the run ended (empty when it says nothing).
  QString Resumo() {
    auto* rotulo = Acha<QLabel>("LbGravacao");
    return rotulo && rotulo->isVisibleTo(A().Painel(7)) ? rotulo->text() : QString();
  }
  // The report of the run as the caller prints it once the wizard closed, read back from its PDF.
  QString TextoRelatorio() {
    Dados().FechaLog();
    const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
    EXPECT_TRUE(QFileInfo::exists(Dados().CaminhoLog()));
    EXPECT_TRUE(RelatorioImportacao::TemConteudo(totais));
    TFoRelatoErrosImp2010 relatorio(Dados().CaminhoLog(), Dados().NiDeclarante, Dados().NomeDeclarante, totais, false);
    const QString pdf = m_pasta.caminho() + QStringLiteral("/relatorio.pdf");
    QString erro;
    EXPECT_TRUE(relatorio::EscrevePdf(relatorio.Relatorio(), pdf, &erro)) << erro.toStdString();
    // The extraction lays the page out: its line breaks and runs of blanks are not the report's.
    return TextoPdf(pdf).simplified();
  }

  std::unique_ptr<TColecaoTolv> m_indice;
  std::unique_ptr<TFoAssistImportacao2010> m_assistente;
};

struct CasoLeiaute {
  const char* nome;
  const char* primeira;
  uint8_t versao;
  const char* aviso;
  bool avanca;
};
void PrintTo(const CasoLeiaute& c, std::ostream* os) { *os << c.nome; }

class Layout : public ImportWizard, public testing::WithParamInterface<CasoLeiaute> {};

TEST_P(Layout, TheFirstLineNamesTheLayout) {
  const CasoLeiaute& c = GetParam();
  Escreve({QString::fromLatin1(c.primeira), kRespo});
  Digita(Arquivo());
  EXPECT_EQ(A().VersaoLeiaute(), c.versao);
  EXPECT_EQ(Dados().VersaoLeiaute, c.versao);
  EXPECT_EQ(A().TextoAnaliseInicial(), QString::fromUtf8(c.aviso));
  EXPECT_EQ(A().AvancarHabilitado(), c.avanca);
}

INSTANTIATE_TEST_SUITE_P(
    FirstLine, Layout,
    testing::Values(CasoLeiaute{"atual", "TOLV|2014|2013|N||F8UCL6S|", 4,
                                "Encontrado código F8UCL6S na primeira linha, importação conforme leiaute 2014. Primeira "
                                "linha aparenta ser registro Tolv.",
                                true},
                    CasoLeiaute{"minusculas_em_outro_lugar", "tolv|2014|2013|n||f8ucl6s|", 4,
                                "Encontrado código F8UCL6S na primeira linha, importação conforme leiaute 2014. Primeira "
                                "linha aparenta ser registro Tolv.",
                                true},
                    CasoLeiaute{"2013", "TOLV|2013|2012|N||7C2DE7J|", 3,
                                "Encontrado código 7C2DE7J na primeira linha, importação conforme leiaute 2013. Primeira "
                                "linha aparenta ser registro Tolv.",
                                true},
                    // The code alone is not enough: the year of the layout must be there too.
                    CasoLeiaute{"codigo_sem_ano", "TOLV|2013|2013|N||F8UCL6S|", 0,
                                "O arquivo não obedece o leiaute definido pela BVD.", false}));

// A path typed key by key passes through folders: nothing is read while it grows, the file only
// once typing stops, and what the notice says of it follows what it holds.
struct CasoDigitado {
  const char* nome;
  const char* caminho;  // under the program folder; "@" the file of the fixture
  const char* aviso;
  bool avanca;
};
void PrintTo(const CasoDigitado& c, std::ostream* os) { *os << c.nome; }

class TypedPath : public ImportWizard, public testing::WithParamInterface<CasoDigitado> {};

TEST_P(TypedPath, IsReadOnlyOnceTypingStops) {
  const CasoDigitado& c = GetParam();
  Escreve(Declaracao(Beneficiarios(1)));
  analise_teste::GravaArquivo(m_pasta.caminho() + QStringLiteral("/vazio.dec"), QByteArray());
  const QString caminho = QString::fromLatin1(c.caminho) == u"@"
                              ? Arquivo()
                              : m_pasta.caminho() + QString::fromLatin1(c.caminho);
  auto* edit = Acha<QLineEdit>("EdArquivo");
  QTest::keyClicks(edit, caminho);
  EXPECT_EQ(edit->text(), caminho);
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  EXPECT_TRUE(A().TextoAnaliseInicial().isEmpty());
  auto* relogio = Acha<QTimer>("RelogioDigitacao");
  ASSERT_NE(relogio, nullptr);
  EXPECT_TRUE(relogio->isActive());
  A().ConfereArquivoDigitado();
  EXPECT_EQ(A().TextoAnaliseInicial(), QString::fromUtf8(c.aviso));
  EXPECT_EQ(A().AvancarHabilitado(), c.avanca);
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Typing, TypedPath,
    testing::Values(CasoDigitado{"pasta", "/DADOS", "", true}, CasoDigitado{"pasta_com_barra", "/DADOS/", "", true},
                    CasoDigitado{"inexistente", "/DADOS/nada.dec", "", true},
                    CasoDigitado{"vazio", "/vazio.dec", "O arquivo não obedece o leiaute definido pela BVD.", false},
                    CasoDigitado{"declaracao", "@",
                                 "Encontrado código F8UCL6S na primeira linha, importação conforme leiaute 2014. "
                                 "Primeira linha aparenta ser registro Tolv.",
                                 true}));

// Going on right after typing reads the file first.
TEST_F(ImportWizard, EnterRightAfterTypingGoesOnWithTheTypedFile) {
  Escreve(Declaracao(Beneficiarios(1)));
  auto* edit = Acha<QLineEdit>("EdArquivo");
  QTest::keyClicks(edit, Arquivo());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Dados().VersaoLeiaute, 4);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(ImportWizard, NamesTheWizardRefusesWithoutReadingAFile) {
  Digita(QStringLiteral("/tmp/*.dec"));
  EXPECT_FALSE(A().AvancarHabilitado());
  EXPECT_TRUE(m_caixa.chamadas().empty());
  Digita(m_pasta.caminho() + QStringLiteral("/copia.CMP"));
  EXPECT_FALSE(A().AvancarHabilitado());
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("O arquivo selecionado é uma cópia de segurança.")))
      << m_caixa.ultima().texto.toStdString();
  EXPECT_TRUE(m_caixa.ultima().texto.contains(QStringLiteral("/copia.CMP")));
}

TEST_F(ImportWizard, ARunThroughItsPagesImportsAndEndsOnTheSummary) {
  Escreve(Declaracao(Beneficiarios(3)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Acha<QLabel>("LAlteracaoDados")->text(), QStringLiteral("Dados da declaração para importação:"));
  EXPECT_EQ(Acha<QLineEdit>("DENome")->text(), QStringLiteral("EMPRESA EXEMPLO LTDA"));
  EXPECT_EQ(Acha<QComboBox>("CbAnoCalendario")->currentText(), QStringLiteral("2013"));
  EXPECT_TRUE(Acha<QCheckBox>("chkFC")->isEnabled());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_EQ(Total(1), QStringLiteral("3"));
  EXPECT_FALSE(A().MostraRelatorio());
  EXPECT_EQ(Linhas(), 3);
  A().BtnOKClick();
  EXPECT_EQ(A().result(), QDialog::Accepted);
  EXPECT_FALSE(Dados().Falhou || Dados().Interrompido);
}

// What the run asks while the wizard is open is shown in the program's box, with its answer; once
// the wizard is gone, nothing reaches the box.
TEST_F(ImportWizard, TheRunsQuestionsAndNoticesGoToTheBoxWhileItIsOpen) {
  m_caixa.limpa();
  m_caixa.responde(ResultadoMensagem::Sim);
  EXPECT_EQ(Dados().Avisa().MostraMensagem(QStringLiteral("Tentar?"), QStringLiteral("Erro"), 16 | 4),
            ResultadoMensagem::Sim);
  Dados().Avisa().Exibe(QStringLiteral("Aviso do banco"), TipoAviso::Aviso);
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.chamadas()[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.chamadas()[0].flags, 20);
  EXPECT_EQ(m_caixa.chamadas()[1].texto, QStringLiteral("Aviso do banco"));
  EXPECT_EQ(m_caixa.chamadas()[1].titulo, QStringLiteral("Aviso"));
  m_assistente.reset();
  Dados().Avisa().Exibe(QStringLiteral("depois"), TipoAviso::Erro);
  EXPECT_EQ(m_caixa.chamadas().size(), 2u);
}

TEST_F(ImportWizard, AHeaderWithoutItsResponsibleEndsOnTheSummaryAtOnce) {
  Escreve({kCabecalho, kDecpj, QStringLiteral("FIMTOLV|")});
  Digita(Arquivo());
  A().BtnAvancarClick();
  EXPECT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  EXPECT_TRUE(A().MostraRelatorio());
  EXPECT_TRUE(Acha<QLabel>("lblMnsErro")->isVisibleTo(&A()));
  EXPECT_FALSE(BancoExiste());
}

TEST_F(ImportWizard, AnExistingDeclarationShowsItsOwnIndicatorsLocked) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(1))));
  m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLVS SET IN_ADM_FC = 1"));
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("UPDATE TOLVS SET IN_ADM_FC = 1"));
  NovoAssistente();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Acha<QLabel>("LAlteracaoDados")->text(), kPaginaQuatro);
  EXPECT_TRUE(Acha<QCheckBox>("chkFC")->isChecked());
  EXPECT_FALSE(Acha<QCheckBox>("chkFC")->isEnabled());
  EXPECT_TRUE(Dados().IndFundo);
}

// A person's declaration that exists: page 4 names what the file gives of a person's header, with
// no one responsible before a CNPJ.
TEST_F(ImportWizard, PageFourOfAPersonsDeclarationNamesNoOneResponsibleBeforeACnpj) {
  const QString decpf = QStringLiteral("DECPF|12345678909|MARIA DAS DORES|N|N|N|N|||");
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(1), decpf)));
  NovoAssistente();
  Escreve(Declaracao(Beneficiarios(1, 1), decpf));
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Acha<QLabel>("LAlteracaoDados")->text(),
            QStringLiteral("Já existe Tolv para o declarante no ano-calendário. Os indicadores do arquivo serão "
                           "desconsiderados: a declaração mantém os seus, mostrados abaixo. Serão gravados na "
                           "declaração, do cabeçalho do arquivo, o nome, a natureza e a situação especial do declarante, "
                           "o responsável pelo preenchimento e a indicação de original ou retificadora com o número do "
                           "recibo."));
}

// A file of the same declarant and year with another name, another person responsible, and
// rectifying the declaration's original.
const QString kCabecalhoRetificadora = QStringLiteral("TOLV|2014|2013|S|123456789091|F8UCL6S|");
const QString kOutroResponsavel = QStringLiteral("RESPO|52998224725|MARIA SOUZA|11|55556666|||MARIA@EXEMPLO.COM|");
const QString kOutroNome = QStringLiteral("DECPJ|11444777000161|NOME DEPOIS LTDA|0|52998224725|N|N|N|N|N|N|N||");

QStringList OutroCabecalho(const QStringList& corpo) {
  return QStringList{kCabecalhoRetificadora, kOutroResponsavel, kOutroNome} + corpo + QStringList{QStringLiteral("FIMTOLV|")};
}

// Into a declaration that exists, the file's indicators are disregarded and the declaration keeps
// its own, shown locked on page 4; the rest of the file's header is stored, in the declaration's
// header and in the index, as page 4 says it will be and as it shows it: the declarant's name, the
// person responsible, original or rectifying with the receipt's number.
TEST_F(ImportWizard, AnExistingDeclarationStoresWhatPageFourSaysAndKeepsItsIndicators) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(1))));
  for (const QString& banco : {kBanco, QStringLiteral("Tolv.FDB")})
    m_pasta.roda(banco, QStringLiteral("UPDATE TOLVS SET IN_OSTENSIVO = 'S'"));
  NovoAssistente();
  m_caixa.limpa();
  Escreve(OutroCabecalho(Beneficiarios(1, 1)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Acha<QLabel>("LAlteracaoDados")->text(), kPaginaQuatro);
  EXPECT_EQ(Acha<QLineEdit>("DENome")->text(), QStringLiteral("NOME DEPOIS LTDA"));
  EXPECT_TRUE(Acha<QCheckBox>("chkSocioOstensivo")->isChecked());
  EXPECT_FALSE(Acha<QCheckBox>("chkSocioOstensivo")->isEnabled());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  ASSERT_FALSE(Dados().Falhou);
  EXPECT_EQ(Linhas(), 2);
  const struct {
    const char* banco;  // null: the declaration's own
    const char* coluna;
    const char* valor;
  } colunas[] = {
      {nullptr, "IN_OSTENSIVO", "S"},
      {nullptr, "NM_NM_EMPR", "NOME DEPOIS LTDA"},
      {nullptr, "RESP_NO_CNPJ", "529982247"},
      {nullptr, "RESP_PF", "529982247"},
      {nullptr, "NM_RESP", "MARIA SOUZA"},
      {nullptr, "ED_EMAIL", "MARIA@EXEMPLO.COM"},
      {nullptr, "IN_RETIFIC", "R"},
      {nullptr, "NR_RECIBO", "123456789091"},
      {"Tolv.FDB", "IN_OSTENSIVO", "S"},
      {"Tolv.FDB", "SCP", "V"},
      {"Tolv.FDB", "NM_NM_EMPR", "NOME DEPOIS LTDA"},
      {"Tolv.FDB", "RESP_PF", "529982247"},
      {"Tolv.FDB", "IN_RETIFIC", "R"},
      {"Tolv.FDB", "NR_RECIBO", "123456789091"},
  };
  for (const auto& c : colunas) {
    const QString banco = c.banco ? QString::fromLatin1(c.banco) : kBanco;
    EXPECT_EQ(Valor(QStringLiteral("SELECT %1 FROM TOLVS").arg(QLatin1String(c.coluna)), banco), QString::fromUtf8(c.valor))
        << banco.toStdString() << " " << c.coluna;
  }
  EXPECT_EQ(Valor(QStringLiteral("SELECT NM_RESP FROM RESPONSAVEIS WHERE NR_PF = '529982247'"), QStringLiteral("Tolv.FDB")),
            QStringLiteral("MARIA SOUZA"));
}

// A failure into a declaration that existed, before its first beneficiary line was stored or after
// some were (a commit after each one): the summary says, under the failure, what this run stored
// there in the user's words (what of the file's header, how many lines) and that the lines the
// declaration held stay; and the declaration holds just that.
struct CasoFalhaExistente {
  const char* nome;
  int limiteObjetos;  // -1: the pass's own
  const char* recusada;
};
void PrintTo(const CasoFalhaExistente& c, std::ostream* os) { *os << c.nome; }

class WizardFailureIntoAnExistingDeclaration : public ImportWizard,
                                               public testing::WithParamInterface<CasoFalhaExistente> {};

TEST_P(WizardFailureIntoAnExistingDeclaration, TellsWhatItStoredThereAndThatTheRestStays) {
  const CasoFalhaExistente& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(2))));
  m_pasta.roda(kBanco, QStringLiteral("CREATE EXCEPTION TESTE_FALHA 'falha de teste';\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER TESTE_FALHA_ITEM FOR TOLV_ITENS BEFORE INSERT AS BEGIN\n"
                                      "  IF (NEW.E_NR_PF_PJ = '%1') THEN EXCEPTION TESTE_FALHA;\n"
                                      "END^\n"
                                      "SET TERM ; ^")
                                   .arg(QLatin1String(c.recusada)));
  NovoAssistente();
  if (c.limiteObjetos >= 0) m_sessao->Execucao().Driver().LimiteObjetos = c.limiteObjetos;
  m_caixa.limpa();
  Escreve(OutroCabecalho(Beneficiarios(5, 2)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  const QString erro = m_sessao->Execucao().Erro();
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A importação não pôde ser concluída: "))) << erro.toStdString();
  const int gravadas = Linhas() - 2;
  const QString guardado =
      gravadas == 0
          ? QStringLiteral("e nenhuma linha de beneficiário. As linhas que a declaração já continha permanecem nela.")
          : QStringLiteral("e %1 linhas de beneficiários. As demais linhas que a declaração já continha permanecem "
                           "nela.")
                .arg(gravadas);
  EXPECT_EQ(Resumo(), erro + QStringLiteral("\nAntes da falha, esta importação gravou na declaração, ") + kDoCabecalho +
                          QStringLiteral(", ") + guardado);
  EXPECT_EQ(Total(1), QString::number(gravadas));
  if (c.limiteObjetos < 0) {
    EXPECT_EQ(gravadas, 0);
  } else {
    EXPECT_GT(gravadas, 1);
  }
  // What it says it stored is there, beside what the declaration held.
  EXPECT_EQ(Valor(QStringLiteral("SELECT NM_RESP FROM TOLVS")), QStringLiteral("MARIA SOUZA"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS")), QStringLiteral("NOME DEPOIS LTDA"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_NR_PF_PJ IN ('100000000', '100000001')")),
            QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WizardFailureIntoAnExistingDeclaration,
    testing::Values(CasoFalhaExistente{"BeforeTheFirstBeneficiaryLine", -1, "100000002"},
                    CasoFalhaExistente{"AfterSomeWereStored", 0, "100000005"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ImportWizard, TheQuestionAnsweredForAllIsAskedOnce) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3))));
  NovoAssistente();
  int perguntas = 0;
  QString texto;
  AoPerguntar([&] {
    ++perguntas;
    texto = Acha<QLabel>("LbBenefJaConsta")->text();
    EXPECT_FALSE(A().AvancarHabilitado());
    Acha<QRadioButton>("RBSubstitui")->click();
    EXPECT_TRUE(A().AvancarHabilitado());
    Acha<QCheckBox>("CBTodosReg")->setChecked(true);
    A().BtnAvancarClick();
  });
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3, 0, 10))));
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(texto, QStringLiteral("O beneficiário CPF 100.000.000-19 já consta na base para o código de receita 0561."));
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM TOLV_ITENS")), QStringLiteral("60"));
  EXPECT_EQ(Total(2), QStringLiteral("3"));
}

// Cancelar, Esc or the window's close button while the question waits: the pass ends first,
// keeping the stored lines, then the wizard closes.
enum class Fechamento { Cancelar, Esc, Fechar };

class CancelAtTheQuestion : public ImportWizard, public testing::WithParamInterface<Fechamento> {};

// The stop kept every line the declaration held: the summary stays, and says so.
TEST_P(CancelAtTheQuestion, EndsThePassThenTellsWhatStayed) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3))));
  NovoAssistente();
  int perguntas = 0;
  bool abertoDurante = false;
  AoPerguntar([&] {
    ++perguntas;
    switch (GetParam()) {
      case Fechamento::Cancelar: A().CancelBtnClick(); break;
      case Fechamento::Esc: QTest::keyClick(Acha<QRadioButton>("RBManter"), Qt::Key_Escape); break;
      case Fechamento::Fechar: A().close(); break;
    }
    abertoDurante = A().isVisible();
  });
  Escreve(Declaracao(Beneficiarios(3, 0, 10)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  EXPECT_EQ(perguntas, 1);
  EXPECT_TRUE(abertoDurante);
  EXPECT_TRUE(Dados().Interrompido);
  EXPECT_EQ(Dados().SituacaoImportacao(), 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM TOLV_ITENS")), QStringLiteral("6"));
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Dados().Contagem.BeneficiariosSubstituidos + Dados().Contagem.BeneficiariosConsolidados, 0);
  ASSERT_TRUE(A().isVisible());
  ASSERT_EQ(A().PaginaAtual(), 7);
  // None of this run's lines, and every earlier one: never read as an empty declaration.
  EXPECT_EQ(Resumo(), QStringLiteral("A importação foi cancelada pelo usuário.\nAntes da interrupção, esta importação "
                                     "gravou na declaração, ") +
                          kDoCabecalho +
                          QStringLiteral(", e nenhuma linha de beneficiário. As linhas que a declaração já continha "
                                         "permanecem nela."));
  EXPECT_TRUE(A().MostraRelatorio());
  // It found nothing wrong: nothing is said of errors, here or in the report.
  EXPECT_EQ(Total(7), QStringLiteral("0"));
  EXPECT_FALSE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  A().BtnOKClick();
  EXPECT_FALSE(A().isVisible());
  EXPECT_EQ(A().result(), QDialog::Accepted);
  const QString relatorio = TextoRelatorio();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("A importação foi cancelada pelo usuário."))) << relatorio.toStdString();
  EXPECT_FALSE(relatorio.contains(QStringLiteral("Corrija as linhas"))) << relatorio.toStdString();
  EXPECT_FALSE(relatorio.contains(QStringLiteral("Abaixo estão listadas"))) << relatorio.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Buttons, CancelAtTheQuestion,
                         testing::Values(Fechamento::Cancelar, Fechamento::Esc, Fechamento::Fechar),
                         [](const testing::TestParamInfo<Fechamento>& i) {
                           return i.param == Fechamento::Cancelar ? "CancelButton"
                                  : i.param == Fechamento::Esc   ? "Escape"
                                                                 : "CloseButton";
                         });

// Cancelar while the analysis runs ends as a stop between the pages: the report of the stop is
// asked for, and it tells that the user cancelled.
TEST_F(ImportWizard, CancelDuringTheAnalysisAsksForTheReportOfTheStop) {
  Escreve(Declaracao(Beneficiarios(20000)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  ASSERT_TRUE(CancelaDurante(TExecucaoImportacao::Fase::Analise, [this] { A().CancelBtnClick(); }));
  EXPECT_FALSE(A().isVisible());
  EXPECT_EQ(A().result(), QDialog::Rejected);
  EXPECT_TRUE(A().MostraRelatorio());
  // The stop forgot what the analysis had found: nothing is said of errors.
  EXPECT_FALSE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  EXPECT_EQ(Dados().SituacaoImportacao(), 1);
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  EXPECT_TRUE(RelatorioImportacao::TemConteudo(totais));
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(totais.situacao, totais.rraDuplicado),
            QStringLiteral("A importação foi cancelada pelo usuário."));
  EXPECT_FALSE(BancoExiste());
}

// Cancelar while the import stores: into a new declaration nothing stays and the wizard closes
// once it said so; into one that existed what was stored stays with its summaries marked out of
// date, and the summary and the report tell how many lines this run stored and that the others
// stay.
class WizardCancelDuringTheImport : public ImportWizard, public testing::WithParamInterface<bool> {};

TEST_P(WizardCancelDuringTheImport, StopsThePassBeforeClosingAndTellsWhatStayed) {
  const bool existente = GetParam();
  if (existente) {
    // Other beneficiaries: no question on the way.
    ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(5, 20000))));
    NovoAssistente();
  }
  Escreve(Declaracao(Beneficiarios(12000)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  // The window's close button once the first batch is committed.
  bool pedido = false;
  auto* relogio = new QTimer(m_assistente.get());
  relogio->setInterval(1);
  QObject::connect(relogio, &QTimer::timeout, relogio, [&] {
    if (pedido || m_sessao->Execucao().GetFase() != TExecucaoImportacao::Fase::Importacao ||
        Dados().Contagem.BeneficiariosAdicionados < 5500)
      return;
    pedido = true;
    A().close();
  });
  relogio->start();
  A().BtnAvancarClick();
  delete relogio;
  ASSERT_TRUE(pedido);
  EXPECT_TRUE(Dados().Interrompido);
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  if (!existente) {
    EXPECT_FALSE(A().isVisible());
    EXPECT_EQ(A().result(), QDialog::Rejected);
    ASSERT_FALSE(m_caixa.chamadas().empty());
    EXPECT_FALSE(BancoExiste());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("0"));
    EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
    EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Nenhuma linha do arquivo foi importada."));
    EXPECT_TRUE(RelatorioImportacao::TextoSituacao(totais).endsWith(QStringLiteral("Nenhuma linha do arquivo foi importada.")));
  } else {
    const int linhas = Linhas();
    EXPECT_GT(linhas, 5);
    EXPECT_LT(linhas, 12000);
    EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados + 5, linhas);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(OK) FROM RESUMOS")), QStringLiteral("0"));
    ASSERT_TRUE(A().isVisible());
    ASSERT_EQ(A().PaginaAtual(), 7);
    EXPECT_TRUE(m_caixa.chamadas().empty());
    EXPECT_EQ(Total(1), QString::number(linhas - 5));
    const QString gravadas = QStringLiteral("Antes da interrupção, esta importação gravou na declaração, ") +
                             kDoCabecalho +
                             QStringLiteral(", e %1 linhas de beneficiários. As demais linhas que a declaração já "
                                            "continha permanecem nela.")
                                 .arg(linhas - 5);
    const QString esperado = QStringLiteral("A importação foi cancelada pelo usuário.\n") + gravadas;
    EXPECT_EQ(Resumo(), esperado);
    EXPECT_EQ(RelatorioImportacao::TextoSituacao(totais), esperado);
    EXPECT_TRUE(A().MostraRelatorio());
    A().BtnOKClick();
    EXPECT_FALSE(A().isVisible());
    // The report offered says the same, though the run found nothing to list.
    const QString relatorio = TextoRelatorio();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("A importação foi cancelada pelo usuário."))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(gravadas)) << relatorio.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Declarations, WizardCancelDuringTheImport, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Existing" : "New"; });

// What the box was shown, one message a line.
QString Mostradas(const CaixaMensagemFalsa& caixa) {
  QStringList textos;
  for (const auto& chamada : caixa.chamadas()) textos << chamada.texto;
  return textos.join(u'\n');
}

// A new declaration cut by a power cut while it was stored, its database damaged: the wizard's next
// import of it removes it without reading it, says so, and makes it anew, never showing what the
// engine says of a damaged database.
TEST_F(ImportWizard, ADamagedHalfMadeDeclarationGoesUnreadAndIsMadeAnew) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3))));
  // Nothing of this process holds the database when the power goes.
  m_assistente.reset();
  m_sessao.reset();
  m_indice.reset();
  TColecao::FechaConexoes();
  ASSERT_NO_FATAL_FAILURE(CortaImportacaoNova(kCnpj + QStringLiteral("2013")));
  m_indice = std::make_unique<TColecaoTolv>();
  NovoAssistente();
  m_caixa.limpa();
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(4))));
  const QString mostradas = Mostradas(m_caixa);
  EXPECT_TRUE(mostradas.contains(QStringLiteral("A importação da declaração de 11.444.777/0001-61, ano-calendário 2013, "
                                                "não terminou. A declaração incompleta foi excluída")))
      << mostradas.toStdString();
  for (const char* lido : {"consistency check", "Invalid argument", "incompatível", "não pôde ser excluída"})
    EXPECT_FALSE(mostradas.contains(QString::fromUtf8(lido))) << mostradas.toStdString();
  EXPECT_FALSE(Dados().Falhou || Dados().Interrompido) << m_sessao->Execucao().Erro().toStdString();
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
  EXPECT_EQ(Linhas(), 4);
}

// The end of the session (SIGTERM) while the wizard stores into a declaration that existed, its file
// bringing another header (name, person responsible, who is the one responsible before the CNPJ too,
// rectifying): the run ends on the system's stop, saying that what it stored will be undone, and the
// declaration's next open puts it back as it was, its header in both databases included, and tells it.
TEST_F(ImportWizard, AnImportTheSystemStopsIsUndoneAndToldAtTheNextOpen) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(5, 20000))));
  const Cabecalhos antes = LeCabecalhos(m_pasta.dados(), kBanco);
  NovoAssistente();
  const QString cpf = Cpf(777);
  Escreve(QStringList{kCabecalhoRetificadora, QStringLiteral("RESPO|%1|MARIA DE SOUZA|11|22223333||||").arg(cpf),
                      QStringLiteral("DECPJ|11444777000161|EMPRESA IMPORTADA LTDA|0|%1|N|N|N|N|N|N|N||").arg(cpf)} +
          Beneficiarios(60) + QStringList{QStringLiteral("FIMTOLV|")});
  TImportacao& driver = m_sessao->Execucao().Driver();
  driver.LimiteObjetos = 10;
  bool pedido = false;
  PedidoTermino termino;
  const auto esquece = qScopeGuard([] { PedidoTermino::esquece(); });
  driver.AoEtapa = [&](TImportacao::Etapa etapa) {
    if (etapa != TImportacao::Etapa::LoteConfirmado || pedido || Dados().Contagem.BeneficiariosAdicionados == 0) return;
    pedido = true;
    ::raise(SIGTERM);
  };
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  ASSERT_TRUE(pedido);
  EXPECT_TRUE(Dados().Terminado);
  EXPECT_TRUE(Mostradas(m_caixa).contains(QStringLiteral("O que ela gravou será desfeito: a declaração voltará a ser "
                                                         "como era antes dela, com as linhas e o cabeçalho que tinha")))
      << Mostradas(m_caixa).toStdString();
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  EXPECT_TRUE(ImportacaoInacabada::CopiaPendente(banco));
  m_assistente.reset();
  m_sessao.reset();

  const QString aviso = importacao_teste::AbreContandoReposicao(*m_indice);
  EXPECT_TRUE(aviso.contains(QStringLiteral("11.444.777/0001-61, ano-calendário 2013, não terminou: o que ela gravou "
                                            "foi desfeito, e a declaração voltou a ser como era antes dela, com as "
                                            "linhas e o cabeçalho que tinha.")))
      << aviso.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
  EXPECT_EQ(Linhas(), 5);
  m_indice.reset();
  TColecao::FechaConexoes();
  const Cabecalhos depois = LeCabecalhos(m_pasta.dados(), kBanco);
  EXPECT_EQ(depois.indice, antes.indice);
  EXPECT_EQ(depois.declaracao, antes.declaracao);
  EXPECT_FALSE(depois.indice.join(u' ').contains(QStringLiteral("IMPORTADA"))) << depois.indice.join(u' ').toStdString();
}

// A file another user (the second uid) left in the sticky data folder under the name of a record of
// the user's (the program's start ran before): the wizard's import acts on none, is kept from nothing,
// and it is told once in the run, naming its owner; the declaration is whole and nothing else stays.
struct CasoAlheio {
  const char* nome;
  registros_alheios::Registro registro;
  bool existente;
};
void PrintTo(const CasoAlheio& c, std::ostream* os) { *os << c.nome; }

class WizardWithAnotherUsersRecord : public ImportWizard, public testing::WithParamInterface<CasoAlheio> {};

TEST_P(WizardWithAnotherUsersRecord, ImportsActingOnNoneOfIt) {
  using namespace registros_alheios;
  const CasoAlheio& c = GetParam();
  if (c.existente) {
    ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3))));
    NovoAssistente();
  }
  ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.dados()).constData(), 01777), 0);
  const Plantado plantado(m_pasta.dados(), c.registro, 65534);
  const std::optional<Estado> declaracao = Le(m_pasta.dados() + u'/' + kBanco);
  QSet<QString> nomes = Nomes(m_pasta.dados());
  m_caixa.limpa();
  const ReposicaoInstalada avisos;
  QString ditos = ImportacaoInacabada::Recupera();
  // Other beneficiaries: no question on lines the declaration holds.
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(3, 100))));
  EXPECT_FALSE(Dados().Falhou || Dados().Interrompido) << m_sessao->Execucao().Erro().toStdString();
  ditos += u'\n' + avisos.Avisos() + u'\n' + Mostradas(m_caixa);
  EXPECT_EQ(ditos.count(plantado.Frase(65534)), 1) << ditos.toStdString();
  for (const char* dito : {"não pôde ser excluída", "desfeit", "não terminou"})
    EXPECT_FALSE(ditos.contains(QString::fromUtf8(dito))) << dito << '\n' << ditos.toStdString();
  plantado.ConfereIntacto();
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("1"));
  EXPECT_EQ(Linhas(), c.existente ? 6 : 3);
  if (declaracao) {
    EXPECT_EQ(Le(m_pasta.dados() + u'/' + kBanco)->inode, declaracao->inode);
  }
  if (!c.existente) nomes << kBanco;
  EXPECT_EQ(Nomes(m_pasta.dados()), nomes);
}

const CasoAlheio kAlheios[] = {
    {"MarkNamingTheDeclaration", registros_alheios::Registro::Marca, true},
    {"MarkWhereTheDeclarationIsMade", registros_alheios::Registro::Marca, false},
    {"CopyKeptAside", registros_alheios::Registro::Copia, true},
    {"CopyBeingMade", registros_alheios::Registro::CopiaParcial, true},
    {"RecordOfAnImportWithNoCopy", registros_alheios::Registro::SemCopia, true},
    {"RecordOfANumberChange", registros_alheios::Registro::Troca, true},
};

INSTANTIATE_TEST_SUITE_P(Records, WizardWithAnotherUsersRecord, testing::ValuesIn(kAlheios),
                         [](const auto& i) { return std::string(i.param.nome); });

// A file without its trailer imports nothing, and its summary and report still count the lines
// the analysis refused.
TEST_F(ImportWizard, AFailedAnalysisCountsWhatItRefused) {
  QStringList corpo = Beneficiarios(3);
  // A person with a number that is none, and its two monthly records with it.
  corpo << QStringLiteral("BPFDEC|12345678900|NOME QUALQUER||") << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")})
        << Mensal(QStringLiteral("RTIRF"), {QStringLiteral("10")});
  Escreve(QStringList{kCabecalho, kRespo, kDecpj} + corpo);
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(Total(1), QStringLiteral("0"));
  EXPECT_EQ(Total(4), QStringLiteral("1"));
  EXPECT_EQ(Total(5), QStringLiteral("3"));
  EXPECT_EQ(Resumo(), QStringLiteral("Nenhuma linha do arquivo foi importada."));
  EXPECT_TRUE(A().MostraRelatorio());
  const QString relatorio = TextoRelatorio();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Beneficiário(s) rejeitado(s) : 1"))) << relatorio.toStdString();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Registro(s) rejeitado(s) : 3"))) << relatorio.toStdString();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Registro não encontrado no arquivo"))) << relatorio.toStdString();
  // Errors were found: the summary and the report say so.
  EXPECT_TRUE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Corrija as linhas no arquivo original e execute novamente a "
                                                "importação."))) << relatorio.toStdString();
}

// The folder of the run's files unusable (the command's cases): the wizard says which file or
// folder it could not create and why, in the box and on the summary, and offers no report of a
// log that does not exist; nothing is said of errors found.
class WizardUnusableTempFolder : public ImportWizard, public testing::WithParamInterface<pastas_inutilizaveis::Caso> {};

TEST_P(WizardUnusableTempFolder, SaysWhatItCouldNotCreate) {
  Escreve(Declaracao(Beneficiarios(3)));
  const QString temporaria = m_pasta.dados() + QStringLiteral("/TEMP");
  const auto desfaz = qScopeGuard([&] {
    m_assistente.reset();
    m_sessao.reset();
    pastas_inutilizaveis::Desfaz(temporaria);
  });
  // The fixture's run lets its log go first.
  m_assistente.reset();
  m_sessao.reset();
  if (const QString pula = GetParam().prepara(temporaria); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  NovoAssistente();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  const QString motivo = pastas_inutilizaveis::Texto(GetParam().assistente, temporaria);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(motivo)) << m_caixa.ultima().texto.toStdString();
  EXPECT_EQ(Resumo(), m_caixa.ultima().texto + QStringLiteral("\nNenhuma linha do arquivo foi importada."));
  EXPECT_FALSE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  EXPECT_FALSE(A().MostraRelatorio());
  EXPECT_EQ(Total(7), QStringLiteral("0"));
  EXPECT_FALSE(BancoExiste());
}

INSTANTIATE_TEST_SUITE_P(Folders, WizardUnusableTempFolder, testing::ValuesIn(pastas_inutilizaveis::kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// A link another user planted in place of DADOS/TEMP, the folder of the run's log: it goes itself,
// the log is made in a folder of the program's own, never where the link leads, and the summary
// tells it, as it tells a log replaced.
TEST_F(ImportWizard, ALinkInPlaceOfTheLogsFolderIsReplacedAndToldOnTheSummary) {
  Escreve(Declaracao(Beneficiarios(3)));
  const QString temporaria = m_pasta.dados() + QStringLiteral("/TEMP");
  // The fixture's run lets its log go first.
  m_assistente.reset();
  m_sessao.reset();
  ASSERT_TRUE(QDir(temporaria).removeRecursively());
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, temporaria);
  NovoAssistente();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4) << (m_caixa.chamadas().empty() ? std::string() : m_caixa.ultima().texto.toStdString());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Resumo().startsWith(QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para que "
                                                 "a pasta fosse criada de novo.")
                                      .arg(temporaria)))
      << Resumo().toStdString();
  EXPECT_TRUE(QFileInfo(temporaria).isDir() && !QFileInfo(temporaria).isSymLink());
  alvo.ConfereIntacto();
}

// Something another user planted under the findings log's name (the command's cases): the wizard
// never writes through it to the file it leads to; a link or another name is replaced and the
// import goes on, a folder or a pipe is told with what to do and nothing is imported.
class WizardPlantedLog : public ImportWizard, public testing::WithParamInterface<arquivos_plantados::Caso> {};

TEST_P(WizardPlantedLog, IsNeverWrittenThrough) {
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  Escreve(Declaracao(Beneficiarios(3)));
  // The fixture's run lets its log go first.
  m_assistente.reset();
  m_sessao.reset();
  QFile::remove(CaminhoLog());
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(tipo, CaminhoLog());
  NovoAssistente();
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  if (arquivos_plantados::Removivel(tipo)) {
    ASSERT_EQ(A().PaginaAtual(), 4) << (m_caixa.chamadas().empty() ? std::string() : m_caixa.ultima().texto.toStdString());
    A().BtnAvancarClick();
    ASSERT_EQ(A().PaginaAtual(), 7);
    EXPECT_TRUE(Dados().ErroLog().isEmpty()) << Dados().ErroLog().toStdString();
    // The summary tells what had to go, though the run went well.
    EXPECT_TRUE(Resumo().startsWith(QStringLiteral("No lugar do arquivo %1 havia um ").arg(CaminhoLog())))
        << Resumo().toStdString();
    EXPECT_TRUE(Resumo().endsWith(QStringLiteral(", que foi excluído para que o arquivo fosse criado de novo.")))
        << Resumo().toStdString();
    Dados().FechaLog();
    m_assistente.reset();
    m_sessao.reset();
    TColecao::FechaConexoes();
    EXPECT_EQ(Linhas(), 3);
    if (QFileInfo::exists(CaminhoLog())) alvo.ConfereSubstituido(CaminhoLog());
  } else {
    ASSERT_EQ(A().PaginaAtual(), 7);
    ASSERT_FALSE(m_caixa.chamadas().empty());
    EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Não foi possível criar o arquivo %1: ").arg(CaminhoLog())))
        << m_caixa.ultima().texto.toStdString();
    EXPECT_TRUE(m_caixa.ultima().texto.contains(QStringLiteral(" e tente novamente."))) << m_caixa.ultima().texto.toStdString();
    EXPECT_FALSE(BancoExiste());
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, CaminhoLog());
  }
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, WizardPlantedLog, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// A findings log the disk does not take whole (the command's cases): the wizard says so at once, in
// one box with the system's reason in Portuguese, the summary names it and sends the user to no
// report, nothing is imported; a report printed anyway does not present its lines as the findings.
class WizardLogOnAFullDisk : public ImportWizard, public testing::WithParamInterface<logs_cheios::Caso> {
 protected:
  void TearDown() override {
    LogAchados::DefineEspacoLivre(-1);
    ImportWizard::TearDown();
    logs_cheios::Desfaz(CaminhoLog());
  }
};

TEST_P(WizardLogOnAFullDisk, IsToldAtOnceAndNoReportIsOffered) {
  const logs_cheios::Caso& c = GetParam();
  Escreve(logs_cheios::Declaracao(c));
  // The fixture's run lets its log go first.
  m_assistente.reset();
  m_sessao.reset();
  LogAchados::DefineEspacoLivre(c.espaco);
  NovoAssistente();
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  const QString falha = logs_cheios::Falha(CaminhoLog());
  EXPECT_EQ(Dados().ErroLog(), falha);
  QStringList mostradas;
  for (const auto& chamada : m_caixa.chamadas()) mostradas << chamada.texto;
  ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.ultima().texto, logs_cheios::FalhaDaExecucao(c, CaminhoLog()));
  EXPECT_EQ(Resumo(), falha + QStringLiteral("\nNenhuma linha do arquivo foi importada."));
  EXPECT_GT(Dados().Contagem.Erros, 0);
  EXPECT_FALSE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  EXPECT_FALSE(A().MostraRelatorio());
  EXPECT_FALSE(BancoExiste());
  const QString relatorio = TextoRelatorio();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("A lista abaixo está incompleta"))) << relatorio.toStdString();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("não há espaço livre no disco"))) << relatorio.toStdString();
  EXPECT_FALSE(relatorio.contains(QStringLiteral("Abaixo estão listadas"))) << relatorio.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Disks, WizardLogOnAFullDisk, testing::ValuesIn(logs_cheios::kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// A path that names no file the import can read (a pipe, a link to a device) is refused as the
// command refuses it, before anything opens it: the window never waits on it.
struct CasoNaoArquivo {
  const char* nome;
  bool pipe;  // else a link to /dev/zero
};
void PrintTo(const CasoNaoArquivo& c, std::ostream* os) { *os << c.nome; }

class WizardPathThatIsNoFile : public ImportWizard, public testing::WithParamInterface<CasoNaoArquivo> {};

TEST_P(WizardPathThatIsNoFile, IsRefusedBeforeAnythingOpensIt) {
  const QString caminho = m_pasta.caminho() + QStringLiteral("/entrada.dec");
  if (GetParam().pipe)
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
  else
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), caminho));
  // Should the window open the pipe, a writer lets it go after a while, and the test fails
  // rather than hangs.
  std::atomic<bool> fim{false};
  std::atomic<bool> soltou{false};
  std::thread vigia([&] {
    for (int i = 0; i < 300 && !fim; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!fim && GetParam().pipe) {
      soltou = true;
      const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  Digita(caminho);
  A().BtnAvancarClick();
  fim = true;
  vigia.join();
  EXPECT_FALSE(soltou);
  EXPECT_EQ(A().PaginaAtual(), 1);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não foi possível abrir o arquivo.\n") + caminho +
                                        QStringLiteral("\nArquivo não encontrado ou ilegível.\nTentar novamente?"));
  // The command refuses it with the same words, before it reaches the program folder.
  QProcess comando;
  comando.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {caminho, m_pasta.caminho()});
  ASSERT_TRUE(comando.waitForFinished(10000));
  EXPECT_EQ(comando.exitCode(), 2);
  EXPECT_EQ(QString::fromUtf8(comando.readAllStandardError()),
            QStringLiteral("arquivo não encontrado ou ilegível: ") + caminho + u'\n');
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardPathThatIsNoFile,
                         testing::Values(CasoNaoArquivo{"Pipe", true}, CasoNaoArquivo{"LinkToADevice", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The disk under the declaration's database refuses the engine while the import stores (after its
// first commit) or once it stored, while the summaries are rebuilt: the user reads in Portuguese
// what could not be written and why, never the engine's English, and the outcome is that of any
// refusal of the database. The process's file size limit stands for the full disk: the engine's
// writes past it fail as they would there.
struct CasoBancoCheio {
  const char* nome;
  TImportacao::Etapa etapa;
};
void PrintTo(const CasoBancoCheio& c, std::ostream* os) { *os << c.nome; }

class WizardDatabaseOnAFullDisk : public ImportWizard, public testing::WithParamInterface<CasoBancoCheio> {};

TEST_P(WizardDatabaseOnAFullDisk, IsToldInPortugueseWithTheOutcomeOfARefusal) {
  const bool armazenando = GetParam().etapa == TImportacao::Etapa::LoteConfirmado;
  Escreve(Declaracao(Beneficiarios(20)));
  TImportacao& driver = m_sessao->Execucao().Driver();
  driver.LimiteObjetos = 4;
  rlimit antes{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  const auto semSinal = ::signal(SIGXFSZ, SIG_IGN);
  const auto restaura = qScopeGuard([&] {
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, semSinal);
  });
  bool limitado = false;
  driver.AoEtapa = [&](TImportacao::Etapa etapa) {
    if (etapa != GetParam().etapa || limitado) return;
    limitado = true;
    // Far below the declaration's pages, above what else the process writes meanwhile.
    const rlimit cheio{rlim_t(1536) * 1024, antes.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &cheio);
  };
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  ::setrlimit(RLIMIT_FSIZE, &antes);
  ASSERT_TRUE(limitado);
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  QStringList mostradas;
  for (const auto& chamada : m_caixa.chamadas()) mostradas << chamada.texto;
  ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
  const QString texto = mostradas[0];
  const QString motivo = QStringLiteral("Não foi possível gravar o arquivo %1/%2: o arquivo passaria do tamanho máximo que "
                                        "o sistema permite.")
                             .arg(m_pasta.dados(), kBanco);
  EXPECT_TRUE(texto.startsWith(QStringLiteral("A importação não pôde ser concluída: "))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(motivo)) << texto.toStdString();
  for (const char* ingles : {"I/O error", "File too large", "Error while"})
    EXPECT_FALSE(texto.contains(QString::fromLatin1(ingles))) << texto.toStdString();
  if (armazenando) {
    // That nothing stayed is told once, by the summary.
    EXPECT_FALSE(texto.contains(QStringLiteral("Nenhum"))) << texto.toStdString();
    EXPECT_EQ(Resumo(), texto + QStringLiteral("\nNenhuma linha do arquivo foi importada."));
    EXPECT_FALSE(BancoExiste());
  } else {
    EXPECT_TRUE(texto.contains(QStringLiteral("os resumos da declaração não puderam ser refeitos"))) << texto.toStdString();
    EXPECT_EQ(Resumo(), QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam ser "
                                       "refeitos. Linhas de beneficiários gravadas por esta importação: 20."));
    EXPECT_EQ(Linhas(), 20);
  }
  // The run found nothing and was not stopped: its log goes as the wizard closes, and no report that
  // would open nothing is offered.
  EXPECT_FALSE(Acha<QCheckBox>("CheckMostrRel")->isVisibleTo(A().Painel(7)));
  EXPECT_FALSE(A().MostraRelatorio());
  A().SpeedBtn(TFormAssistNovo::Botao::Concluir)->click();
  EXPECT_FALSE(A().isVisible());
  Dados().FechaLog();
  EXPECT_FALSE(QFileInfo::exists(Dados().CaminhoLog()));
}

INSTANTIATE_TEST_SUITE_P(Moments, WizardDatabaseOnAFullDisk,
                         testing::Values(CasoBancoCheio{"WhileStoring", TImportacao::Etapa::LoteConfirmado},
                                         CasoBancoCheio{"WhileTheSummariesAreRebuilt", TImportacao::Etapa::Armazenado}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A disk of its own for the program folder: room for its databases, a declaration's and two
// copies, taken back to what a case leaves by filling it.
constexpr qint64 kDiscoProprio = qint64(48) << 20;

// What the user reads when the declaration's database finds the disk full.
QString DiscoSemEspaco(const QString& banco) {
  return QStringLiteral("A importação não pôde ser concluída: Não foi possível gravar o arquivo %1: não há espaço livre "
                        "no disco.")
      .arg(banco);
}

// A new declarant on a disk with less room than the template, through the wizard: the copy that
// would become its database is cut short. The user reads in Portuguese what could not be made and
// why (a file that could not be written, no connection), and nothing stays under the declaration's
// name, nor a temporary file beside it. Only the template's last pages lie past the process's file
// size limit: what else the process writes goes through.
QString CopiaCortada(const QString& banco) {
  return QStringLiteral("A importação não pôde ser concluída: Não foi possível gravar o arquivo %1: o arquivo passaria "
                        "do tamanho máximo que o sistema permite.")
      .arg(banco);
}

TEST_F(ImportWizard, ANewDeclarantOnADiskWithLessRoomThanTheTemplateLeavesNothing) {
  Escreve(Declaracao(Beneficiarios(2)));
  const qint64 modelo = QFileInfo(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")).size();
  const QStringList antes = QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden);
  LimiteArquivos limite;
  // Once the analysis read the file: the import pass makes the declaration's database first.
  TExecucaoImportacao& execucao = m_sessao->Execucao();
  Dados().SetProcessaEventos([&] {
    if (limite.limitado() || execucao.GetFase() != TExecucaoImportacao::Fase::Analise || !Dados().Concluido) return;
    limite.limita(modelo - (64 << 10));
  });
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  A().BtnAvancarClick();
  const bool limitado = limite.limitado();
  limite.libera();
  Dados().SetProcessaEventos({});
  ASSERT_TRUE(limitado);
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  const QString erro = CopiaCortada(m_pasta.dados() + u'/' + kBanco);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.ultima().texto, erro);
  EXPECT_EQ(Resumo(), erro + QStringLiteral("\nNenhuma linha do arquivo foi importada."));
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden), antes);
}

// The command on a disk that is really full (a disk of its own, ENOSPC), with less room than the
// template: the same, told once on either output.
TEST_F(ImportWizard, ANewDeclarantOnADiskWithLessRoomThanTheTemplateLeavesNothingByTheCommand) {
  Escreve(Declaracao(Beneficiarios(2)));
  const qint64 modelo = QFileInfo(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")).size();
  const auto disco = DadosEmDiscoProprio(kDiscoProprio);
  if (!disco->Pulo().isEmpty()) GTEST_SKIP() << disco->Pulo().toStdString();
  ASSERT_TRUE(disco->Enche(modelo - (64 << 10)));
  const QStringList antes = QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden);
  Solta();
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  const QString& saida = r.saida;
  const QString tudo = saida + r.erro;
  EXPECT_EQ(r.status, 1) << tudo.toStdString();
  EXPECT_TRUE(saida.contains(DiscoSemEspaco(m_pasta.dados() + u'/' + kBanco) + u'\n')) << tudo.toStdString();
  EXPECT_TRUE(saida.endsWith(QStringLiteral("importação não concluída\n"))) << saida.toStdString();
  // Told once, on either output: what failed, and that nothing was imported.
  EXPECT_EQ(tudo.count(QStringLiteral("A importação não pôde ser concluída")), 1) << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("não há espaço livre no disco")), 1) << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("Nenhuma linha do arquivo foi importada.")), 1) << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(QStringLiteral("Nenhum dado foi importado."))) << tudo.toStdString();
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden), antes);
}

// A new declarant on a disk that is really full (ENOSPC) with room for the template's copy that
// becomes its database, but not for what the import stores there: through the wizard and through
// the command the user reads once, in Portuguese, that the declaration's file could not be written
// because the disk is full, and nothing of the declaration stays (its database, its mark). The disk
// fills while the engine writes a page: with this template and file, on the first room the last
// page is written in part (the system names no error: the engine's text ends "Success"), on the
// second it is refused whole.
struct CasoSemEspaco {
  const char* nome;
  qint64 folga;  // the room beyond the template's copy
};
void PrintTo(const CasoSemEspaco& c, std::ostream* os) { *os << c.nome; }

class NewDeclarantWithRoomForTheCopyOnly : public ImportWizard, public testing::WithParamInterface<CasoSemEspaco> {
 protected:
  // The program folder's disk filled but for the template's copy and the row's room; null when the
  // test cannot have it.
  std::unique_ptr<DiscoLimitado> Disco() {
    Escreve(Declaracao(Beneficiarios(6000)));
    const qint64 modelo = QFileInfo(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")).size();
    auto disco = DadosEmDiscoProprio(kDiscoProprio);
    if (!disco->Pulo().isEmpty()) return disco;
    EXPECT_TRUE(disco->Enche(modelo + GetParam().folga));
    m_antes = QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden);
    return disco;
  }
  // Nothing of the declaration stays, and nothing beside it.
  void ConfereNada() {
    EXPECT_FALSE(BancoExiste());
    EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden), m_antes);
  }

  QStringList m_antes;
};

TEST_P(NewDeclarantWithRoomForTheCopyOnly, IsToldFullOnceByTheWizardAndLeavesNothing) {
  const auto disco = Disco();
  if (!disco->Pulo().isEmpty()) GTEST_SKIP() << disco->Pulo().toStdString();
  m_caixa.limpa();
  Digita(Arquivo());
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 4);
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  const QString erro = DiscoSemEspaco(m_pasta.dados() + u'/' + kBanco);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, erro);
  EXPECT_EQ(Resumo(), erro + QStringLiteral("\nNenhuma linha do arquivo foi importada."));
  Solta();
  ConfereNada();
}

TEST_P(NewDeclarantWithRoomForTheCopyOnly, IsToldFullOnceByTheCommandAndLeavesNothing) {
  const auto disco = Disco();
  if (!disco->Pulo().isEmpty()) GTEST_SKIP() << disco->Pulo().toStdString();
  Solta();
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  const QString tudo = r.saida + r.erro;
  EXPECT_EQ(r.status, 1) << tudo.toStdString();
  EXPECT_TRUE(r.saida.endsWith(DiscoSemEspaco(m_pasta.dados() + u'/' + kBanco) +
                               QStringLiteral("\nNenhuma linha do arquivo foi importada.\nimportação não concluída\n")))
      << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("não há espaço livre no disco")), 1) << tudo.toStdString();
  for (const char* ingles : {"I/O error", "Error while", "Success", "savepoint"})
    EXPECT_FALSE(tudo.contains(QString::fromLatin1(ingles))) << tudo.toStdString();
  ConfereNada();
}

INSTANTIATE_TEST_SUITE_P(Rooms, NewDeclarantWithRoomForTheCopyOnly,
                         testing::Values(CasoSemEspaco{"LastPageWrittenInPart", qint64(232) * 4096},
                                         CasoSemEspaco{"LastPageRefused", qint64(233) * 4096}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The disk fills under a declaration that existed while the command stores into it (a disk of its
// own, really full: ENOSPC). With room for the copy kept aside but not for the declaration's growth,
// the command says once, in Portuguese, what could not be written and why, and under it what this
// run stored there and that the lines it held stay; with no room even for the copy it stores
// without one, and the full disk is told once all the same, by the write that failed. None of the
// engine's English reaches either output, and the declaration holds what was said.
struct CasoExistente {
  const char* nome;
  bool copia;  // room for the copy kept aside
};
void PrintTo(const CasoExistente& c, std::ostream* os) { *os << c.nome; }

class FullDiskUnderAnExistingDeclaration : public ImportWizard, public testing::WithParamInterface<CasoExistente> {};

TEST_P(FullDiskUnderAnExistingDeclaration, IsToldOnceInPortugueseByTheCommand) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(2))));
  // More lines than the room the template leaves in its pages, under another header.
  Escreve(OutroCabecalho(Beneficiarios(3000, 2)));
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  const qint64 tamanho = QFileInfo(banco).size();
  const auto disco = DadosEmDiscoProprio(kDiscoProprio);
  if (!disco->Pulo().isEmpty()) GTEST_SKIP() << disco->Pulo().toStdString();
  ASSERT_TRUE(disco->Enche(GetParam().copia ? tamanho + (64 << 10) : 256 << 10));
  Solta();
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  const QString& saida = r.saida;
  const QString tudo = saida + r.erro;
  EXPECT_EQ(r.status, 1) << tudo.toStdString();
  // The disk may fill before the header's commit or after it: what is said is what is there.
  const bool cabecalho = Valor(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS")) == u"NOME DEPOIS LTDA";
  const int gravadas = Linhas() - 2;
  QString guardado = QStringLiteral("não gravou nada na declaração. As linhas");
  if (cabecalho)
    guardado = QStringLiteral("gravou na declaração, ") + kDoCabecalho +
               (gravadas == 0 ? QStringLiteral(", e nenhuma linha de beneficiário. As linhas")
                              : QStringLiteral(", e %1 linhas de beneficiários. As demais linhas").arg(gravadas));
  else
    EXPECT_EQ(gravadas, 0);
  EXPECT_TRUE(saida.contains(u'\n' + DiscoSemEspaco(banco) +
                             QStringLiteral("\nAntes da falha, esta importação %1 que a declaração já continha "
                                            "permanecem nela.\nimportação não concluída\n")
                                 .arg(guardado)))
      << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("A importação não pôde ser concluída")), 1) << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("não há espaço livre no disco")), 1) << tudo.toStdString();
  EXPECT_EQ(tudo.count(QStringLiteral("permanecem")), 1) << tudo.toStdString();
  for (const char* ingles : {"I/O error", "Error while", "Success", "savepoint", "transaction"})
    EXPECT_FALSE(tudo.contains(QString::fromLatin1(ingles), Qt::CaseInsensitive)) << tudo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rooms, FullDiskUnderAnExistingDeclaration,
                         testing::Values(CasoExistente{"RoomForTheCopyKeptAside", true},
                                         CasoExistente{"NoRoomForTheCopyKeptAside", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Into a declaration pushed past the largest amount from outside: the record that would add to
// that sum is a finding, the rest goes in, and the summaries that cannot be rebuilt end the run as
// a failure told in the box and on the summary, never as an import that ended well.
TEST_F(ImportWizard, SummariesThatCannotBeRebuiltEndTheRunAsAFailure) {
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(2))));
  m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET VL_RENDIME_JAN = 900000000000000"));
  NovoAssistente();
  m_caixa.limpa();
  ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(1, 10))));
  EXPECT_TRUE(Dados().Falhou);
  EXPECT_EQ(Dados().Contagem.Erros, 1);
  EXPECT_EQ(Total(1), QStringLiteral("1"));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(
      QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam ser refeitos.")))
      << m_caixa.ultima().texto.toStdString();
  EXPECT_EQ(Resumo(), QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam ser "
                                     "refeitos. Linhas de beneficiários gravadas por esta importação: 1."));
  EXPECT_TRUE(A().MostraRelatorio());
  const QString relatorio = TextoRelatorio();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Registro não importado: a soma dos rendimentos tributáveis da "
                                                "declaração passaria de 922.337.203.685.477,58")))
      << relatorio.toStdString();
  EXPECT_EQ(Linhas(), 3);
}

// The stop at 5,000 errors is told on the summary as in the report.
TEST_F(ImportWizard, TheStopAtFiveThousandErrorsIsToldOnTheSummary) {
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  for (int i = 0; i < 5100; ++i) corpo << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")});
  Escreve(Declaracao(corpo));
  Digita(Arquivo());
  A().BtnAvancarClick();
  A().BtnAvancarClick();
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_EQ(Dados().SituacaoImportacao(), 2);
  EXPECT_EQ(Resumo(), QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.\nNenhuma linha do arquivo "
                                     "foi importada."));
  EXPECT_TRUE(A().MostraRelatorio());
  EXPECT_FALSE(BancoExiste());
}

// Whatever fails mid-run ends on the summary, which says in Portuguese what failed (the engine's
// own words only after it), is left by Concluir, Esc or the window's close button, offers no
// report of a run that found nothing, and leaves nothing half-imported: a failure no pass handles
// (the engine's error in the header or the analysis, an exception of any kind), raised from the
// run's progress as it reads the header or from its processing of events at the end of the
// analysis; the database's refusal while storing.
enum class Falha { ErroNoCabecalho, ErroDoMotor, Desconhecida, RecusaDoBanco };
enum class Saida { Concluir, Esc, Fechar };
struct CasoFalha {
  const char* nome;
  Falha falha;
  bool existente;
  Saida saida;
};
void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class WizardFailureMidRun : public ImportWizard, public testing::WithParamInterface<CasoFalha> {};

TEST_P(WizardFailureMidRun, EndsOnTheSummarySayingWhatFailedAndCanBeLeft) {
  const CasoFalha& c = GetParam();
  int antes = 0;
  if (c.existente) {
    ASSERT_NO_FATAL_FAILURE(Executa(Declaracao(Beneficiarios(2))));
    antes = Linhas();
  }
  const QString motor = QStringLiteral(
      "arithmetic exception, numeric overflow, or string truncation\n-Cannot transliterate character between "
      "character sets");
  bool levantada = false;
  if (c.falha == Falha::RecusaDoBanco) {
    const QString banco = c.existente ? kBanco : QStringLiteral("TOLV2014PD.FDB");
    m_pasta.roda(banco, QStringLiteral("CREATE EXCEPTION TESTE_FALHA 'falha de teste';\n"
                                       "SET TERM ^ ;\n"
                                       "CREATE TRIGGER TESTE_FALHA_ITEM FOR TOLV_ITENS BEFORE INSERT AS BEGIN\n"
                                       "  IF (NEW.E_NR_PF_PJ = '100000004') THEN EXCEPTION TESTE_FALHA;\n"
                                       "END^\n"
                                       "SET TERM ; ^"));
    levantada = true;
  }
  NovoAssistente();
  if (c.falha == Falha::ErroNoCabecalho) {
    m_sessao->Execucao().DefineProgresso(
        [&](int64_t, int64_t) {
          levantada = true;
          throw bd::ErroBanco(motor, -802, 335544321);
        },
        {});
  } else if (c.falha != Falha::RecusaDoBanco) {
    // The analysis ends by processing the events once more.
    TExecucaoImportacao& execucao = m_sessao->Execucao();
    Dados().SetProcessaEventos([&, falha = c.falha] {
      if (levantada || execucao.GetFase() != TExecucaoImportacao::Fase::Analise || !Dados().Concluido) return;
      levantada = true;
      if (falha == Falha::ErroDoMotor) throw bd::ErroBanco(motor, -802, 335544321);
      throw 42;
    });
  }
  m_caixa.limpa();
  Escreve(Declaracao(Beneficiarios(5, 2)));
  Digita(Arquivo());
  A().BtnAvancarClick();
  if (c.falha != Falha::ErroNoCabecalho) {
    ASSERT_EQ(A().PaginaAtual(), 4);
    A().BtnAvancarClick();
  }
  ASSERT_TRUE(levantada);
  ASSERT_TRUE(A().isVisible());
  ASSERT_EQ(A().PaginaAtual(), 7);
  EXPECT_TRUE(Dados().Falhou);
  const QString erro = m_sessao->Execucao().Erro();
  switch (c.falha) {
    case Falha::ErroNoCabecalho:
    case Falha::ErroDoMotor:
      EXPECT_EQ(erro, QStringLiteral("A análise do arquivo não pôde ser concluída: ") + motor + u'.');
      break;
    case Falha::Desconhecida:
      EXPECT_EQ(erro, QStringLiteral("A análise do arquivo não pôde ser concluída: ocorreu um erro inesperado."));
      break;
    case Falha::RecusaDoBanco:
      EXPECT_TRUE(erro.startsWith(QStringLiteral("A importação não pôde ser concluída: "))) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QStringLiteral("falha de teste"))) << erro.toStdString();
      break;
  }
  // Told once in the box, and on the summary with what the declaration keeps, said once: never as a
  // stop.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.ultima().texto, erro);
  const bool guardouAlgo = c.existente && c.falha == Falha::RecusaDoBanco;
  const QString guardado =
      guardouAlgo ? QStringLiteral("Antes da falha, esta importação gravou na declaração, ") + kDoCabecalho +
                        QStringLiteral(", e nenhuma linha de beneficiário. As linhas que a declaração já continha "
                                       "permanecem nela.")
                  : QStringLiteral("Nenhuma linha do arquivo foi importada.");
  EXPECT_EQ(Resumo(), erro + u'\n' + guardado);
  EXPECT_FALSE(Resumo().contains(QStringLiteral("interrompida")));
  EXPECT_FALSE(Acha<QLabel>("lblMnsErro")->isVisibleTo(A().Painel(7)));
  EXPECT_FALSE(A().MostraRelatorio());
  EXPECT_TRUE(A().PainelBotao(TFormAssistNovo::Botao::Concluir)->isEnabled());
  EXPECT_FALSE(A().AvancarHabilitado());
  EXPECT_FALSE(m_sessao->Execucao().Trabalhando());
  switch (c.saida) {
    case Saida::Concluir: A().SpeedBtn(TFormAssistNovo::Botao::Concluir)->click(); break;
    case Saida::Esc: QTest::keyClick(Acha<QLabel>("LbGravacao"), Qt::Key_Escape); break;
    case Saida::Fechar: A().close(); break;
  }
  EXPECT_FALSE(A().isVisible());
  EXPECT_EQ(A().result(), c.saida == Saida::Concluir ? QDialog::Accepted : QDialog::Rejected);
  if (c.existente) {
    EXPECT_EQ(Linhas(), antes);
  } else {
    EXPECT_FALSE(BancoExiste());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("0"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WizardFailureMidRun,
    testing::Values(CasoFalha{"EngineErrorInTheHeader", Falha::ErroNoCabecalho, false, Saida::Concluir},
                    CasoFalha{"EngineErrorInTheAnalysis", Falha::ErroDoMotor, false, Saida::Esc},
                    CasoFalha{"EngineErrorInTheAnalysisIntoAnExistingDeclaration", Falha::ErroDoMotor, true,
                              Saida::Concluir},
                    CasoFalha{"ExceptionOfAnyKindInTheAnalysis", Falha::Desconhecida, false, Saida::Fechar},
                    CasoFalha{"DatabaseRefusalWhileStoring", Falha::RecusaDoBanco, false, Saida::Concluir},
                    CasoFalha{"DatabaseRefusalWhileStoringIntoAnExistingDeclaration", Falha::RecusaDoBanco, true,
                              Saida::Esc}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace t_fo_assist_importacao2010_testes
