#include <QDir>
#include <QFile>
#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <tuple>

#include <sys/stat.h>

#include "CopiaTeste.h"
#include "controles/TGradeDeclaracoes.h"
#include "controles/TTolvButton.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "copia/gui/TFoRepararBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/BancoDanificado.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/Confianca.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/Imutavel.h"
#include "suporte/LimiteTempo.h"
#include "suporte/QtGtest.h"
#include "validador/OutroUsuario.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace reparo_banco_testes {

namespace {

using namespace copia_teste;

// The log's lines without the validation's findings, which are the engine's own words.
QStringList Passos(const QString& log) {
  QStringList passos;
  for (const QString& linha : log.split(u'\n'))
    if (!linha.startsWith(QStringLiteral("      ")) && linha != QStringLiteral("   problemas encontrados:")) passos << linha;
  return passos;
}

void Escolhe(TFoRepararBanco& janela, const QString& arquivo);

class Repair : public BaseCopia {
 protected:
  QString Arquivo() const { return Banco(kEmpresa); }
  QString Caminho() const { return Dados(Arquivo()); }
  QString Linha1() const { return "ARQUIVO: " + QDir::toNativeSeparators(Caminho()); }
  // The company's database as the smallest one a repair shows its work on (beneficiaries and one
  // other table): the engine's tools then take a moment, not the template's whole structure.
  void Pequeno() {
    ASSERT_TRUE(QFile::remove(Caminho()));
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), Caminho()));
    ASSERT_TRUE(QFile::setPermissions(Caminho(), QFile::ReadOwner | QFile::WriteOwner));
    PastaProgramaTemp::desligaEscritaForcada(Caminho());
  }
  // Rows enough to spread the table over several pages, one of which is then zeroed.
  banco_danificado::Pagina Danifica() {
    banco_danificado::Povoa(Caminho(), 400);
    return banco_danificado::ZeraPaginaDeDados(Caminho(), "BENEFICIARIOS");
  }
  // The repair of the company's database, stopped when `pararEm` is the log's last line.
  ReparoBanco::Fim Repara(ReparoBanco& r, const QString& pararEm = {}) {
    m_log.clear();
    return r.Executa([this](const QString& l) { m_log << l; },
                     [&] { return !pararEm.isEmpty() && !m_log.isEmpty() && m_log.last() == pararEm; });
  }
  // In the window: the declarations listed, the company's chosen and its repair confirmed.
  void ReparaNaJanela(TFoRepararBanco& janela) {
    ASSERT_TRUE(janela.AbreDeclaracoes());
    janela.show();
    Escolhe(janela, Arquivo());
    m_caixa.responde(ResultadoMensagem::Sim);
    janela.OKBtnClick();
  }
  QStringList m_log;
};

QMap<QString, QString> SemBeneficiarios(QMap<QString, QString> retrato) {
  retrato.remove("BENEFICIARIOS");
  return retrato;
}

template <class T>
T* Filho(QWidget& w, const char* nome) {
  T* f = w.findChild<T*>(QString::fromLatin1(nome));
  EXPECT_NE(f, nullptr) << nome;
  return f;
}

void Escolhe(TFoRepararBanco& janela, const QString& arquivo) {
  auto* grade = Filho<TGradeDeclaracoes>(janela, "DBGrDeclaracao");
  const auto& linhas = grade->Modelo().Linhas();
  for (int i = 0; i < int(linhas.size()); ++i)
    if (linhas[size_t(i)].arquivo == arquivo) grade->Seleciona(i);
  ASSERT_NE(grade->Selecionada(), nullptr);
  ASSERT_EQ(grade->Selecionada()->arquivo, arquivo);
}

TEST_F(Repair, WindowListsOnlyTheIndexDeclarationsAndRefusesWithoutChangingAnything) {
  TFoRepararBanco janela;
  ASSERT_TRUE(janela.AbreDeclaracoes());
  janela.show();
  auto* grade = Filho<TGradeDeclaracoes>(janela, "DBGrDeclaracao");
  QStringList arquivos;
  for (const auto& l : grade->Modelo().Linhas()) arquivos << l.arquivo;
  EXPECT_EQ(arquivos, QStringList({Banco(kPessoa), Banco(kEmpresa), Banco(kFilial)}));
  QStringList titulos;
  for (int c = 0; c < grade->Modelo().columnCount(); ++c)
    titulos << grade->Modelo().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(titulos, QStringList({"CPF/CNPJ", "Ano-calendário", "Nome/Nome empresarial"}));
  EXPECT_EQ(grade->Modelo().index(1, 0).data().toString(), "11.444.777/0001-61");

  const auto antes = ArquivosDados(Dados());
  Escolhe(janela, Banco(kEmpresa));
  QTest::keyClick(grade, Qt::Key_Return);  // the grid lets Enter through; the box answers Não
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Verificação de consistência");
  EXPECT_TRUE(m_caixa.ultima().texto.endsWith("Confirma verificação de consistência do banco?\n\n"));
  EXPECT_EQ(m_caixa.ultima().flags, 36);
  EXPECT_TRUE(janela.NaoConcluido());
  EXPECT_TRUE(Filho<TTolvButton>(janela, "OKBtn")->isVisible());
  EXPECT_TRUE(Filho<TTolvButton>(janela, "OKBtn")->isEnabled());
  EXPECT_FALSE(Filho<TTolvButton>(janela, "okbtninabilitado")->isVisible());
  EXPECT_FALSE(Filho<TTolvButton>(janela, "SpeedButton1")->isVisible());
  EXPECT_EQ(Filho<TTolvButton>(janela, "BitBtn2")->text(), "&Cancelar");
  EXPECT_TRUE(janela.Log().isEmpty());
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

TEST_F(Repair, DamagedDatabaseIsPointedOutAndRebuiltWithTheReadableRows) {
  Pequeno();
  const auto outras = SemBeneficiarios(Retrato(Caminho()));
  const auto pagina = Danifica();
  ASSERT_GT(pagina.registros, 0);
  EXPECT_THROW(banco_danificado::Conta(Caminho(), "BENEFICIARIOS"), bd::ErroBanco);

  TFoRepararBanco janela;
  ASSERT_NO_FATAL_FAILURE(ReparaNaJanela(janela));

  ASSERT_EQ(janela.UltimoFim(), ReparoBanco::Fim::Concluido) << janela.Log().toStdString();
  EXPECT_EQ(Passos(janela.Log()),
            QStringList({Linha1(), "Iniciando Validação",
                         "   procurando registros corrompidos ...", "   validando estrutura de páginas ...",
                         "Iniciando Cópia", "Iniciando Restauração", "... concluída !"}));
  EXPECT_TRUE(janela.Log().contains("   problemas encontrados:\n      erros em páginas de dados: 1\n"))
      << janela.Log().toStdString();
  EXPECT_EQ(banco_danificado::Conta(Caminho(), "BENEFICIARIOS"), 403 - pagina.registros);
  EXPECT_EQ(SemBeneficiarios(Retrato(Caminho())), outras);
  for (const char* resto : {".GBK", ".FBK", ".ORI"})
    EXPECT_FALSE(QFile::exists(Dados("TOLV2014114447770001612013") + resto)) << resto;
  EXPECT_EQ(m_caixa.chamadas().size(), 1u) << "nada além da confirmação";

  // Done: Fechar in place of Cancelar, and Iniciar only as its disabled twin.
  EXPECT_EQ(Filho<TTolvButton>(janela, "BitBtn2")->text(), "&Fechar");
  EXPECT_TRUE(Filho<TTolvButton>(janela, "BitBtn2")->Glyph().isNull());
  EXPECT_FALSE(Filho<TTolvButton>(janela, "OKBtn")->isVisible());
  EXPECT_TRUE(Filho<TTolvButton>(janela, "okbtninabilitado")->isVisible());
  EXPECT_FALSE(Filho<TTolvButton>(janela, "SpeedButton1")->isVisible());
  m_caixa.limpa();
  janela.OKBtnClick();
  EXPECT_TRUE(m_caixa.chamadas().empty()) << "outra declaração só depois de reabrir a janela";
}

TEST_F(Repair, StoppingInTheWindowLeavesTheDatabaseAsItWasAndStartBack) {
  Pequeno();
  Danifica();
  TFoRepararBanco janela;
  ASSERT_TRUE(janela.AbreDeclaracoes());
  const auto antes = ArquivosDados(Dados());
  janela.show();
  Escolhe(janela, Arquivo());
  // Parar once the backup is under way, on the mended database.
  QObject::connect(Filho<QPlainTextEdit>(janela, "Memo1"), &QPlainTextEdit::textChanged, &janela, [&] {
    if (janela.Log().endsWith("Iniciando Cópia") && !Filho<TTolvButton>(janela, "BitBtn2")->isVisible())
      QTest::keyClick(&janela, Qt::Key_Escape);  // Esc is Parar while a repair runs
  });
  m_caixa.responde(ResultadoMensagem::Sim);
  m_caixa.responde(ResultadoMensagem::Sim);
  janela.OKBtnClick();

  EXPECT_EQ(janela.UltimoFim(), ReparoBanco::Fim::Parado);
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().texto,
            "O cancelamento da verificação de consistência\npoderá ocasionar a perda permanente de dados.\n"
            "Confirma o cancelamento da verificação?");
  EXPECT_TRUE(janela.Log().endsWith("Iniciando Cópia\n   ... restauração cancelada !")) << janela.Log().toStdString();
  EXPECT_EQ(ArquivosDados(Dados()), antes);
  EXPECT_TRUE(janela.NaoConcluido());
  EXPECT_TRUE(Filho<TTolvButton>(janela, "OKBtn")->isVisible());
  EXPECT_EQ(Filho<TTolvButton>(janela, "BitBtn2")->text(), "&Cancelar");
}

// Writes a 32-bit value at a place of the database's header page.
void GravaNoCabecalho(const QString& arquivo, qint64 posicao, quint32 valor) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(posicao));
  const char bytes[4] = {char(valor), char(valor >> 8), char(valor >> 16), char(valor >> 24)};
  ASSERT_EQ(f.write(bytes, 4), 4);
}

TEST_F(Repair, EngineFailureIsShownAndLeavesTheFileAsItWas) {
  // A header the engine's tools refuse: its oldest transaction after the next one.
  GravaNoCabecalho(Caminho(), 28, 0x7FFFFFF0);
  TFoRepararBanco janela;
  ASSERT_TRUE(janela.AbreDeclaracoes());
  janela.show();
  const auto antes = ArquivosDados(Dados());
  Escolhe(janela, Arquivo());
  m_caixa.responde(ResultadoMensagem::Sim);
  janela.OKBtnClick();

  EXPECT_EQ(janela.UltimoFim(), ReparoBanco::Fim::Falhou);
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  // What could not be done, then the tool's own words.
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith("Não foi possível concluir a verificação de consistência do banco de "
                                                "dados " +
                                                QDir::toNativeSeparators(Caminho()) +
                                                ". Mensagem retornada: O programa gfix falhou: "))
      << m_caixa.ultima().texto.toStdString();
  EXPECT_TRUE(janela.Log().endsWith("\n   ... " + m_caixa.ultima().texto)) << janela.Log().toStdString();
  EXPECT_FALSE(janela.Log().contains("concluída"));
  EXPECT_EQ(ArquivosDados(Dados()), antes);
  EXPECT_EQ(Filho<TTolvButton>(janela, "BitBtn2")->text(), "&Fechar");
  EXPECT_FALSE(Filho<TTolvButton>(janela, "OKBtn")->isVisible());
}

// A file that is no database, or whose header would keep the engine busy for good (a cache of
// two billion pages): the repair fails at once with the reason, runs no tool and leaves it as it
// was.
struct CasoNaoBanco {
  const char* nome;
  std::function<void(const QString&)> estraga;
  const char* mensagem;
};

class NotADatabase : public Repair, public testing::WithParamInterface<CasoNaoBanco> {};

TEST_P(NotADatabase, FailsWithoutRunningTools) {
  GetParam().estraga(Caminho());
  const auto antes = ArquivosDados(Dados());
  ReparoBanco r(Dados(), Arquivo());
  EXPECT_EQ(Repara(r), ReparoBanco::Fim::Falhou);
  EXPECT_EQ(r.Mensagem(), QString::fromUtf8(GetParam().mensagem).arg(QDir::toNativeSeparators(Caminho())));
  EXPECT_EQ(m_log, QStringList({Linha1(), "   ... " + r.Mensagem()}));
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

void Sobrescreve(const QString& arquivo, const QByteArray& bytes) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotADatabase,
    testing::Values(
        CasoNaoBanco{"Garbage", [](const QString& a) { Sobrescreve(a, QByteArray(8192, 'x')); },
                     "O arquivo %1 não é um banco de dados."},
        CasoNaoBanco{"Zeros", [](const QString& a) { Sobrescreve(a, QByteArray(1 << 20, '\0')); },
                     "O arquivo %1 não é um banco de dados."},
        CasoNaoBanco{"Empty", [](const QString& a) { Sobrescreve(a, {}); }, "O arquivo %1 não é um banco de dados."},
        CasoNaoBanco{"HeaderOnly",
                     [](const QString& a) {
                       QFile f(a);
                       ASSERT_TRUE(f.resize(1024));
                     },
                     "O arquivo %1 não é um banco de dados."},
        CasoNaoBanco{"OtherStructure", [](const QString& a) { GravaNoCabecalho(a, 16, 0x800B2000); },
                     "O arquivo %1 não é um banco de dados desta versão do programa."},
        CasoNaoBanco{"EndlessMemory", [](const QString& a) { GravaNoCabecalho(a, 68, 0x7FFFFFFF); },
                     "O cabeçalho do banco de dados %1 está danificado: pede 2147483647 páginas de memória."}),
    [](const auto& info) { return std::string(info.param.nome); });

// The entry lets go of the declaration's connection before the window shows, and keeps one window
// at a time; Esc on an idle window closes it.
TEST_F(Repair, EntryReleasesTheDeclarationDatabaseAndOpensOneWindowAtATime) {
  {
    TColecaoTolv colecao;
    colecao.AbrirBancoDeclaracao(Arquivo(), false);
  }
  ASSERT_NE(TColecao::GetBancoDeclaracao(), nullptr);
  ASSERT_TRUE(TColecao::GetBancoDeclaracao()->conectada());
  bool vista = false, soltou = false, segunda = true;
  QTimer::singleShot(0, [&] {
    auto* janela = qobject_cast<TFoRepararBanco*>(QApplication::activeModalWidget());
    ASSERT_NE(janela, nullptr);
    vista = janela->isVisible() && janela->windowTitle() == "Verificação de consistência do banco de dados";
    soltou = !TColecao::GetBancoDeclaracao()->conectada();
    segunda = ExecutaRepararBanco(nullptr);  // refused at once, no second window
    QTest::keyClick(janela, Qt::Key_Escape);
  });
  EXPECT_FALSE(ExecutaRepararBanco(nullptr));
  EXPECT_TRUE(vista);
  EXPECT_TRUE(soltou);
  EXPECT_FALSE(segunda);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(m_caixa.chamadas().empty());

  // Gone with its window: the entry opens one again.
  vista = false;
  QTimer::singleShot(0, [&] {
    QWidget* janela = QApplication::activeModalWidget();
    vista = qobject_cast<TFoRepararBanco*>(janela) != nullptr;
    if (janela) QTest::keyClick(janela, Qt::Key_Escape);
  });
  EXPECT_FALSE(ExecutaRepararBanco(nullptr));
  EXPECT_TRUE(vista);
}

// A stop at each step leaves the data folder byte for byte as it was: the mended database is put
// back from its copy, and no work file stays.
class RepairStop : public Repair, public testing::WithParamInterface<const char*> {};

TEST_P(RepairStop, LeavesTheDataFolderAsItWas) {
  Pequeno();
  Danifica();
  const auto antes = ArquivosDados(Dados());
  ReparoBanco r(Dados(), Arquivo());
  EXPECT_EQ(Repara(r, QString::fromUtf8(GetParam())), ReparoBanco::Fim::Parado);
  EXPECT_EQ(m_log.last(), "   ... restauração cancelada !");
  EXPECT_FALSE(m_log.contains("... concluída !"));
  EXPECT_TRUE(r.Mensagem().isEmpty()) << r.Mensagem().toStdString();
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

INSTANTIATE_TEST_SUITE_P(Steps, RepairStop,
                         testing::Values("Iniciando Validação",
                                         "   procurando registros corrompidos ...", "Iniciando Restauração"));

// The restored database cannot take the old one's place: the repair fails, never says it is done,
// and leaves no work file. The original goes back; one that cannot is given its name beside the data
// and said kept there, or, when another user's file holds that name, kept in the run's folder.
struct CasoTroca {
  const char* nome;
  bool originalVolta;  // the original can still be put back
  bool nomeDeOutro;    // another user's file under the copy's name beside the data
};
void PrintTo(const CasoTroca& c, std::ostream* os) { *os << c.nome; }

class FailedSwap : public Repair, public testing::WithParamInterface<CasoTroca> {};

TEST_P(FailedSwap, KeepsOnlyAnOriginalThatCannotGoBackAndNeverSaysDone) {
  const CasoTroca& c = GetParam();
  if (c.nomeDeOutro && !outro_usuario::SemOutroUsuario().isEmpty())
    GTEST_SKIP() << outro_usuario::SemOutroUsuario().toStdString();
  Pequeno();
  const QString guardada = Dados(QString(Arquivo()).replace(QStringLiteral(".FDB"), QStringLiteral(".ORI")));
  if (c.nomeDeOutro) {
    QFile outro(guardada);
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("de outro usuário");
    outro.close();
    ASSERT_EQ(::chown(QFile::encodeName(guardada).constData(), outro_usuario::kOutroUsuario, outro_usuario::kOutroUsuario), 0);
  }
  auto antes = ArquivosDados(Dados());
  const QByteArray original = antes[Arquivo()];
  ReparoBanco r(Dados(), Arquivo());
  r.DefineSubstituicao([&](const QString& origem, const QString& destino, QString* erro) {
    if (origem == r.Original() && c.originalVolta) return r.Coloca(origem, destino, erro);
    *erro = "Não foi possível substituir o arquivo " + destino + ": Permissão negada";
    return false;
  });
  EXPECT_EQ(Repara(r), ReparoBanco::Fim::Falhou);
  EXPECT_FALSE(m_log.contains("... concluída !"));
  EXPECT_TRUE(m_log.contains("   ... Não foi possível substituir o arquivo " + Caminho() + ": Permissão negada"))
      << m_log.join('\n').toStdString();
  EXPECT_TRUE(r.Mensagem().startsWith("Não foi possível substituir o arquivo ")) << r.Mensagem().toStdString();
  EXPECT_FALSE(QFile::exists(r.Copia()));
  EXPECT_FALSE(QFile::exists(r.Novo()));
  if (c.originalVolta) {
    EXPECT_TRUE(PastasReparo().isEmpty()) << PastasReparo().join(u' ').toStdString();
    EXPECT_EQ(ArquivosDados(Dados()), antes);
    return;
  }
  EXPECT_TRUE(r.Mensagem().endsWith("O banco de dados original não pôde voltar ao seu lugar e está guardado em " +
                                    r.Original() + "."))
      << r.Mensagem().toStdString();
  QFile copia(r.Original());
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(QCryptographicHash::hash(copia.readAll(), kResumo), original);
  if (c.nomeDeOutro) {
    // Kept in the run's folder, with nothing else; the other user's file as it was.
    EXPECT_EQ(PastasReparo().size(), 1);
    EXPECT_TRUE(r.Original().startsWith(Dados(QStringLiteral(".reparo-")))) << r.Original().toStdString();
    EXPECT_EQ(QDir(QFileInfo(r.Original()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QFileInfo(r.Original()).fileName(), QStringLiteral("trava")}));
    EXPECT_TRUE(m_log.contains(QStringLiteral("   O arquivo %1 pertence ao usuário %2 e não foi usado. Se ele não for "
                                              "mais necessário, peça ao usuário %2 ou ao administrador do computador "
                                              "que o exclua.")
                                   .arg(guardada, Confianca::NomeUsuario(outro_usuario::kOutroUsuario))))
        << m_log.join('\n').toStdString();
  } else {
    EXPECT_EQ(r.Original(), guardada);
    EXPECT_TRUE(PastasReparo().isEmpty()) << PastasReparo().join(u' ').toStdString();
    antes[QFileInfo(guardada).fileName()] = original;
  }
  antes.remove(Arquivo());
  auto depois = ArquivosDados(Dados());
  depois.remove(Arquivo());
  EXPECT_EQ(depois, antes);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSwap,
                         testing::Values(CasoTroca{"OriginalGoesBack", true, false},
                                         CasoTroca{"OriginalKeptBesideTheData", false, false},
                                         CasoTroca{"OriginalKeptInTheRunsFolder", false, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// What stops a repair before it touches anything.
TEST_F(Repair, RefusesWithoutTouchingAnything) {
  const QStringList nomes = QDir(Dados()).entryList(QDir::Files);
  {
    bd::Conexao aberta(Caminho());
    aberta.conecta();
    ReparoBanco r(Dados(), Arquivo());
    EXPECT_EQ(Repara(r), ReparoBanco::Fim::Falhou);
    EXPECT_TRUE(r.Mensagem().contains("está aberto")) << r.Mensagem().toStdString();
  }
  EXPECT_EQ(QDir(Dados()).entryList(QDir::Files), nomes);
  const auto antes = ArquivosDados(Dados());
  for (const char* nome : {"Tolv.FDB", "../DADOS/TOLV2014114447770001612013.FDB", "TOLV2014PD.FDB"}) {
    ReparoBanco r(Dados(), nome);
    EXPECT_EQ(Repara(r), ReparoBanco::Fim::Falhou) << nome;
    EXPECT_TRUE(r.Mensagem().startsWith("O índice não aponta um banco de dados de declaração válido")) << nome;
  }
  EXPECT_EQ(ArquivosDados(Dados()), antes);

  // A copy left by a repair that never ended is never overwritten.
  QFile sobra(Dados("TOLV2014114447770001612013.ORI"));
  ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
  sobra.write("guardado");
  sobra.close();
  ReparoBanco r(Dados(), Arquivo());
  EXPECT_EQ(Repara(r), ReparoBanco::Fim::Falhou);
  EXPECT_TRUE(r.Mensagem().contains("deixada por uma verificação de consistência interrompida"));
  auto depois = ArquivosDados(Dados());
  EXPECT_EQ(depois.take("TOLV2014114447770001612013.ORI"), QCryptographicHash::hash("guardado", kResumo));
  EXPECT_EQ(depois, antes);
}

// A database the system keeps from being written (a read-only mount of the file, a file or a folder
// the system keeps unchanged, which even root cannot change): the repair is refused before it
// copies or runs anything, naming the system's reason, and the data folder stays as it was.
struct CasoSomenteLeitura {
  const char* nome;
  // Makes `alvo` (the file, or the folder) read-only; the reason to skip when this system cannot.
  QString (*prepara)(const QString& alvo);
  void (*desfaz)(const QString& alvo);
  bool pasta;           // the folder is made read-only, not the file
  const char* motivo;   // the system's reason, as the user reads it
};
void PrintTo(const CasoSomenteLeitura& c, std::ostream* os) { *os << c.nome; }

QString MontaSomenteLeitura(const QString& alvo) {
  const QByteArray c = QFile::encodeName(alvo);
  if (::mount(c.constData(), c.constData(), nullptr, MS_BIND, nullptr) != 0)
    return QStringLiteral("mounting needs a privilege this process lacks");
  if (::mount(nullptr, c.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    ::umount2(c.constData(), MNT_DETACH);
    return QStringLiteral("a bind mount cannot be made read-only here");
  }
  return {};
}
void DesmontaSomenteLeitura(const QString& alvo) { ::umount2(QFile::encodeName(alvo).constData(), MNT_DETACH); }

QString TornaImutavel(const QString& alvo) {
  return Imutavel(alvo, true) ? QString() : QStringLiteral("this file system or process cannot make a file immutable");
}
void DesfazImutavel(const QString& alvo) { Imutavel(alvo, false); }

class ReadOnlyDatabase : public Repair, public testing::WithParamInterface<CasoSomenteLeitura> {};

TEST_P(ReadOnlyDatabase, IsRefusedWithTheSystemsReasonBeforeAnythingIsTouched) {
  const CasoSomenteLeitura& c = GetParam();
  Pequeno();
  TFoRepararBanco janela;
  ASSERT_TRUE(janela.AbreDeclaracoes());
  janela.show();
  Escolhe(janela, Arquivo());
  const auto antes = ArquivosDados(Dados());
  const QString alvo = c.pasta ? Dados() : Caminho();
  if (const QString pula = c.prepara(alvo); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  {
    const auto desfaz = qScopeGuard([&] { c.desfaz(alvo); });
    m_caixa.responde(ResultadoMensagem::Sim);
    janela.OKBtnClick();
  }
  EXPECT_EQ(janela.UltimoFim(), ReparoBanco::Fim::Falhou);
  const QString esperado =
      (c.pasta ? QStringLiteral("O banco de dados %1 não pode ser verificado, pois a pasta %2 não pode ser gravada: %3.")
                     .arg(QDir::toNativeSeparators(Caminho()), QDir::toNativeSeparators(Dados()),
                          QString::fromUtf8(c.motivo))
               : QStringLiteral("O banco de dados %1 não pode ser verificado, pois não pode ser gravado: %2.")
                     .arg(QDir::toNativeSeparators(Caminho()), QString::fromUtf8(c.motivo)));
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  EXPECT_EQ(m_caixa.ultima().texto, esperado);
  EXPECT_EQ(janela.Log(), Linha1() + "\n   ... " + esperado);
  // Nothing was copied or run: no copy of the original to be put back, no work file.
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReadOnlyDatabase,
    testing::Values(CasoSomenteLeitura{"ReadOnlyMountOfTheFile", MontaSomenteLeitura, DesmontaSomenteLeitura, false,
                                       "o disco está protegido contra gravação (somente leitura)"},
                    CasoSomenteLeitura{"ImmutableFile", TornaImutavel, DesfazImutavel, false,
                                       "o usuário não tem permissão de acesso ao arquivo ou à pasta"},
                    CasoSomenteLeitura{"ImmutableFolder", TornaImutavel, DesfazImutavel, true,
                                       "o usuário não tem permissão de acesso ao arquivo ou à pasta"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Something another user planted in the data folder (every user's) beside the declaration a repair
// rebuilds, or in its place. The copy of the original (`.ORI`) and the declaration's database
// itself stop the repair before it touches anything, saying what stands there and what to do
// (never to delete what stands in the database's place: a user who did would lose the
// declaration). The names the engine's tools once wrote their work files under (`.GBK`, `.FBK`)
// are no longer the repair's: it completes in a folder of its own and leaves them as they were.
// Nothing is read or written through what was planted, and nothing waits on a pipe.
struct NomeReparo {
  const char* nome;
  // In place of the database's ".FDB", one name or two planted alike; empty: the database itself.
  const char* extensoes[2];
  bool recusa;  // the repair refuses before it touches anything
};

const NomeReparo kNomesReparo[] = {{"Original", {".ORI", nullptr}, true},
                                   {"WorkFiles", {".GBK", ".FBK"}, false},
                                   {"Database", {"", nullptr}, true}};

class RepairWithAPlantedName
    : public Repair,
      public testing::WithParamInterface<std::tuple<NomeReparo, arquivos_plantados::Caso>> {};

TEST_P(RepairWithAPlantedName, IsRefusedBeforeAnythingIsTouchedOrLeftAlone) {
  const LimiteTempo limite(std::chrono::seconds(12));
  const auto& [nome, caso] = GetParam();
  const bool banco = !*nome.extensoes[0];
  if (!nome.recusa) Pequeno();
  QStringList plantados;
  for (const char* extensao : nome.extensoes)
    if (extensao)
      plantados << (banco ? Caminho() : Dados(QString(Arquivo()).replace(QStringLiteral(".FDB"), QString::fromLatin1(extensao))));
  if (banco) {
    ASSERT_TRUE(QFile::remove(Caminho()));
  }
  const auto resumo = [this] {
    QFile f(Caminho());
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), kResumo) : QByteArray();
  };
  const QByteArray antes = banco ? QByteArray() : resumo();
  const QMap<QString, QString> linhas = nome.recusa ? QMap<QString, QString>() : Retrato(Caminho());
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  for (const QString& plantado : plantados) alvo.Planta(caso.tipo, plantado);

  ReparoBanco r(Dados(), Arquivo());
  const ReparoBanco::Fim fim = Repara(r);
  if (nome.recusa) {
    EXPECT_EQ(fim, ReparoBanco::Fim::Falhou);
    const QString inicio = banco ? QStringLiteral("O banco de dados %1 não pode ser verificado: ")
                                 : QStringLiteral("Não foi possível guardar a cópia %1 do banco de dados: ");
    EXPECT_TRUE(r.Mensagem().startsWith(inicio.arg(QDir::toNativeSeparators(plantados[0])))) << r.Mensagem().toStdString();
    EXPECT_TRUE(r.Mensagem().endsWith(banco ? QStringLiteral("peça ao administrador do computador que verifique o arquivo.")
                                            : QStringLiteral(" e tente novamente.")))
        << r.Mensagem().toStdString();
    if (banco) {
      EXPECT_FALSE(r.Mensagem().contains(QStringLiteral("Exclua"))) << r.Mensagem().toStdString();
      EXPECT_EQ(m_log, QStringList({Linha1(), "   ... " + r.Mensagem()}));
    } else {
      EXPECT_EQ(resumo(), antes);
    }
  } else {
    EXPECT_EQ(fim, ReparoBanco::Fim::Concluido) << m_log.join(u'\n').toStdString();
    EXPECT_EQ(m_log.last(), QStringLiteral("... concluída !"));
    EXPECT_EQ(Retrato(Caminho()), linhas);
    EXPECT_TRUE(QDir(Dados()).entryList({QStringLiteral(".reparo-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
  }
  for (const QString& plantado : plantados) arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(caso.tipo, plantado);
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, RepairWithAPlantedName,
                         testing::Combine(testing::ValuesIn(kNomesReparo), testing::ValuesIn(arquivos_plantados::kCasos)),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).nome) + '_' + std::get<1>(i.param).nome;
                         });

// The repair's work files lie in a folder of its own, which only its user may enter, and go with it.
TEST_F(Repair, WorkFilesLieInAFolderOfTheRunsOwn) {
  Pequeno();
  ReparoBanco r(Dados(), Arquivo());
  QString trabalho;
  mode_t modo = 0;
  const ReparoBanco::Fim fim = r.Executa([&](const QString& linha) {
    m_log << linha;
    if (linha != QStringLiteral("Iniciando Restauração")) return;
    trabalho = r.Trabalho();
    struct stat info {};
    if (::lstat(QFile::encodeName(trabalho).constData(), &info) == 0) modo = info.st_mode;
  }, [] { return false; });
  ASSERT_EQ(fim, ReparoBanco::Fim::Concluido) << m_log.join(u'\n').toStdString();
  EXPECT_TRUE(trabalho.startsWith(Dados(QStringLiteral(".reparo-")))) << trabalho.toStdString();
  EXPECT_TRUE(S_ISDIR(modo));
  EXPECT_EQ(modo & 07777, mode_t(0700));
  EXPECT_TRUE(r.Copia().startsWith(trabalho + u'/'));
  EXPECT_TRUE(r.Novo().startsWith(trabalho + u'/'));
  EXPECT_FALSE(QFileInfo::exists(trabalho));
  // The repaired database keeps the permissions the declaration had.
  struct stat banco {};
  ASSERT_EQ(::stat(QFile::encodeName(Caminho()).constData(), &banco), 0);
  EXPECT_EQ(banco.st_mode & 07777, mode_t(0600));
}


// The program folder on a disk of its own (tmpfs) whose free room the case sets: a disk that is really
// full, as the system says it (ENOSPC). Only root may mount one.
class DiscoProprio {
 public:
  DiscoProprio() = default;
  ~DiscoProprio() {
    if (m_montado) ::umount2(QFile::encodeName(m_pasta).constData(), MNT_DETACH);
  }
  DiscoProprio(const DiscoProprio&) = delete;
  DiscoProprio& operator=(const DiscoProprio&) = delete;

  // Over `pasta`, with what it holds copied onto it; why not, to skip, when it cannot be.
  QString Monta(const QString& pasta) {
    const QTemporaryDir fora(PastaProgramaTemp::modeloPastaTemporaria());
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pasta + QStringLiteral("/."), fora.path()}) != 0)
      return QStringLiteral("the folder could not be copied aside");
    const QByteArray nativo = QFile::encodeName(pasta);
    if (::mount("tmpfs", nativo.constData(), "tmpfs", 0, "size=256m,mode=0700") != 0)
      return QStringLiteral("mounting needs a privilege this process lacks");
    m_pasta = pasta;
    m_montado = true;
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), fora.path() + QStringLiteral("/."), pasta}) != 0)
      return QStringLiteral("the folder could not be copied onto the disk");
    return {};
  }
  // Leaves that many bytes free: the disk as big as what it holds and that much more.
  bool Deixa(qint64 livre) const {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(m_pasta).constData(), &info) != 0) return false;
    const qint64 usado = qint64(info.f_blocks - info.f_bfree) * qint64(info.f_frsize);
    const QByteArray opcoes = "size=" + QByteArray::number(usado + livre);
    return ::mount("tmpfs", QFile::encodeName(m_pasta).constData(), "tmpfs", MS_REMOUNT, opcoes.constData()) == 0;
  }
  qint64 Livre() const {
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(m_pasta).constData(), &info) == 0 ? qint64(info.f_bavail) * qint64(info.f_frsize) : -1;
  }

 private:
  QString m_pasta;
  bool m_montado = false;
};

// A disk that fills while the repair writes: before the copy of the original is whole, or with room
// for it but not for the rebuilt database. Either way the user reads one Portuguese sentence with the
// system's reason, and the declaration is as it was with nothing half-made left, the free room as it
// was before the repair.
struct CasoDisco {
  const char* nome;
  double livre;         // the free room, in sizes of the database
  const char* motivo;   // what could not be done, with the database's path then the data folder's
};
void PrintTo(const CasoDisco& c, std::ostream* os) { *os << c.nome; }

class RepairOnAFullDisk : public Repair, public testing::WithParamInterface<CasoDisco> {};

TEST_P(RepairOnAFullDisk, IsToldInPortugueseWithTheSystemsReasonAndLeavesNothingHalfMade) {
  const LimiteTempo limite(std::chrono::seconds(14));
  const CasoDisco& c = GetParam();
  Pequeno();
  TColecao::FechaConexoes();
  DiscoProprio disco;
  if (const QString pula = disco.Monta(m_pasta.caminho()); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const qint64 tamanho = QFileInfo(Caminho()).size();
  ASSERT_TRUE(disco.Deixa(qint64(double(tamanho) * c.livre)));
  // The index aside: the window reads it, and an attachment writes its header page.
  auto antes = ArquivosDados(Dados());
  antes.remove(NomesCopia::kIndice);
  const qint64 livre = disco.Livre();
  {
    TFoRepararBanco janela;
    ASSERT_NO_FATAL_FAILURE(ReparaNaJanela(janela));
    EXPECT_EQ(janela.UltimoFim(), ReparoBanco::Fim::Falhou) << janela.Log().toStdString();
    ASSERT_EQ(m_caixa.chamadas().size(), 2u) << janela.Log().toStdString();
    EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(m_caixa.ultima().texto,
              QStringLiteral("Não foi possível concluir a verificação de consistência do banco de dados %1. Mensagem "
                             "retornada: ")
                      .arg(QDir::toNativeSeparators(Caminho())) +
                  QString::fromUtf8(c.motivo)
                      .replace(QStringLiteral("%1"), QDir::toNativeSeparators(Caminho()))
                      .replace(QStringLiteral("%2"), QDir::toNativeSeparators(Dados())) +
                  QStringLiteral(": não há espaço livre no disco."))
        << janela.Log().toStdString();
    EXPECT_FALSE(janela.Log().contains(QStringLiteral("No space"))) << janela.Log().toStdString();
  }
  TColecao::FechaConexoes();
  auto depois = ArquivosDados(Dados());
  depois.remove(NomesCopia::kIndice);
  EXPECT_EQ(depois, antes);
  EXPECT_TRUE(PastasReparo().isEmpty()) << PastasReparo().join(u' ').toStdString();
  EXPECT_EQ(disco.Livre(), livre);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RepairOnAFullDisk,
    testing::Values(CasoDisco{"NoRoomForTheCopyOfTheOriginal", 0.5, "Não foi possível guardar a cópia do banco de dados %1"},
                    CasoDisco{"RoomForTheCopyButNotForTheRebuiltDatabase", 1.5, "Não foi possível gravar no disco da pasta %2"}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace reparo_banco_testes

