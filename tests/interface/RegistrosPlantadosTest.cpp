// What a second user of a shared install plants in the program's folders, through every way the
// user's program meets it: the start (its steps in this process: a restore left pending, the imports
// that died, the adoption of the data folder's databases), the import command and the previous
// years' wizard, and the program as built for what the loader and the toolkit would look for. Each
// row plants as uid 65534 in folders of the modes a shared install gives them, runs once, and
// checks that the user's declaration is whole under its inode and owner with its index row, that
// nothing outside changed, that nothing waited for good, that the planted name was not acted on,
// and that the user was told in Portuguese whose it is.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <functional>

#include "ProgramaConstruido.h"
#include "controles/ExibicaoErros.h"
#include "copia/RestauracaoCopia.h"
#include "logica/IndicePrincipal.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/compressao/BibliotecaCompressao.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ProtecaoPastas.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/LimiteTempo.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"
#include "suporte/RastroTeste.h"
#include "suporte/RegistrosPlantados.h"
#include "validador/ComandoImportacao.h"
#include "validador/ImportacaoAnosAnteriores.h"
#include "validador/ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace registros_plantados_testes {

namespace {

using importacao_teste::kBanco;
using importacao_teste::kCnpj;
using registros_plantados::Plantio;
using registros_plantados::Retrato;
using registros_plantados::Retrata;

const QString kOutroCnpj = QStringLiteral("11222333000181");
const QString kOutroBanco = QStringLiteral("TOLV2014112223330001812013.FDB");

// The way the user's program meets what was planted.
enum class Via {
  Inicio,      // the start's steps, in this process
  Comando,     // the import command into another declarant
  Assistente,  // the previous years' wizard: a written declaration decompressed
  Programa,    // the program as built, started in its folder and ended by the system
};

// What a row sees: the folders, the user's file outside them, and where the planted names lie.
struct Cena {
  QString pasta, dados, temp;
  QString alvo;        // the user's private file outside the program folder
  QString pastaAlvo;   // a private folder of the user's there
  QString privada;     // a private declaration of the user's there
  QString marca;       // where a planted library would write that it ran
  QList<Plantio> plantios;
  // Names planted that the run must leave as they are (not acted on).
  QStringList intocados;
  // The environment the command runs with, beyond the test's ("NAME=value").
  QStringList ambiente;
  // The index the user's row is read back from: where the other user left the install's.
  QString indice = QStringLiteral("Tolv.FDB");
  // What the user must be told besides the owner's name.
  QStringList ditos;
};

struct Linha {
  const char* nome;
  mode_t modo;
  Via via;
  void (*planta)(Cena&);
  // The user is told whose it is (its owner's name), in Portuguese.
  bool dizDono;
};
void PrintTo(const Linha& l, std::ostream* os) { *os << l.nome; }

QByteArray Linhas(std::initializer_list<QString> linhas) {
  QByteArray r;
  for (const QString& l : linhas) r += l.toUtf8() + "\r\n";
  return r;
}

// The plants of each row: the name, what the other user puts there.
void Arquivo(Cena& c, const QString& nome, const QByteArray& conteudo) {
  c.plantios << Plantio{Plantio::Tipo::Arquivo, nome, conteudo};
  c.intocados << nome;
}
void Link(Cena& c, const QString& nome, const QString& destino) {
  c.plantios << Plantio{Plantio::Tipo::Link, nome, destino.toUtf8()};
  c.intocados << nome;
}

const QString kPlano = QStringLiteral("TOLV2014 RESTAURACAO 1");

// The data folder's names the rows plant.
void MarcaDeImportacao(Cena& c) { Arquivo(c, c.dados + u'/' + kBanco + QStringLiteral(".importando"), kBanco.toUtf8()); }
void CopiaGuardada(Cena& c) {
  // A database of the other user's: the template's bytes under the kept copy's name.
  QFile modelo(PastaProgramaTemp::bancosConstruidos() + QStringLiteral("/TOLV2014PD.FDB"));
  EXPECT_TRUE(modelo.open(QIODevice::ReadOnly));
  Arquivo(c, c.dados + u'/' + kBanco + QStringLiteral(".antes-da-importacao"), modelo.readAll());
}
void CopiaGuardadaParcial(Cena& c) {
  Arquivo(c, c.dados + u'/' + kBanco + QStringLiteral(".antes-da-importacao.parcial"), QByteArray(4096, 'x'));
}
void PlanoApaga(Cena& c) {
  Arquivo(c, c.dados + QStringLiteral("/Restauracao.pendente"), Linhas({kPlano, QStringLiteral("APAGA|") + kBanco}));
}
void PlanoMove(Cena& c) {
  // The other user's database in a TEMP folder of theirs, moved over the user's declaration.
  c.plantios << Plantio{Plantio::Tipo::Pasta, c.temp + QStringLiteral("/.restauracao-outro"), {}};
  QFile modelo(PastaProgramaTemp::bancosConstruidos() + QStringLiteral("/TOLV2014PD.FDB"));
  EXPECT_TRUE(modelo.open(QIODevice::ReadOnly));
  Arquivo(c, c.temp + QStringLiteral("/.restauracao-outro/") + kBanco, modelo.readAll());
  Arquivo(c, c.dados + QStringLiteral("/Restauracao.pendente"),
          Linhas({kPlano, QStringLiteral("PASTA|.restauracao-outro"), QStringLiteral("MOVE|") + kBanco + u'|' + kBanco}));
}
void PlanoRegistra(Cena& c) {
  // A link to a private declaration of the user's, listed in the shared index by the plan.
  Link(c, c.dados + u'/' + kOutroBanco, c.privada);
  Arquivo(c, c.dados + QStringLiteral("/Restauracao.pendente"), Linhas({kPlano, QStringLiteral("REGISTRA|") + kOutroBanco}));
}
void PlanoIlegivel(Cena& c) {
  Arquivo(c, c.dados + QStringLiteral("/Restauracao.pendente"), QByteArrayLiteral("isto não é um plano\r\n"));
}
void RegistroRenomeacao(Cena& c) {
  Arquivo(c, c.dados + u'/' + kBanco + QStringLiteral(".renomeando"), QByteArrayLiteral("TOLV2014114447770002422013.FDB"));
}
void AdocaoLink(Cena& c) { Link(c, c.dados + u'/' + kOutroBanco, c.privada); }
void AdocaoArquivo(Cena& c) {
  QFile modelo(PastaProgramaTemp::bancosConstruidos() + QStringLiteral("/TOLV2014PD.FDB"));
  EXPECT_TRUE(modelo.open(QIODevice::ReadOnly));
  Arquivo(c, c.dados + u'/' + kOutroBanco, modelo.readAll());
}
// In a folder without the sticky bit the other user may replace what the install laid out.
void Modelo(Cena& c) {
  const QString modelo = c.dados + QStringLiteral("/TOLV2014PD.FDB");
  EXPECT_TRUE(QFile::rename(modelo, c.dados + QStringLiteral("/modelo-da-instalacao.FDB")));
  Link(c, modelo, c.alvo);
}
void Indice(Cena& c) {
  const QString indice = c.dados + QStringLiteral("/Tolv.FDB");
  c.indice = QStringLiteral("indice-da-instalacao.FDB");
  EXPECT_TRUE(QFile::rename(indice, c.dados + u'/' + c.indice));
  Link(c, indice, c.privada);
}
// The same in a data folder that is not the user's: the start may not make it safe, and stops.
void IndiceEmPastaAlheia(Cena& c) {
  Indice(c);
  EXPECT_EQ(::chown(QFile::encodeName(c.dados).constData(), outro_usuario::kOutroUsuario, gid_t(-1)), 0);
  c.ditos << QDir::toNativeSeparators(c.dados) << QStringLiteral("chmod +t");
}
// The engine's lock folder where the user's runtime folder is one others may write: the other user
// made it first, with links under the engine's names to the user's file.
void PastaTravas(Cena& c) {
  const QString execucao = c.temp + QStringLiteral("/execucao");
  const QString travas = execucao + QStringLiteral("/tolv2014-firebird");
  c.plantios << Plantio{Plantio::Tipo::Pasta, execucao, {}} << Plantio{Plantio::Tipo::Pasta, travas, {}};
  for (const char* nome : {"fb_init", "fb12_trace", "fb_snap12_trace"}) Link(c, travas + u'/' + QString::fromLatin1(nome), c.alvo);
  c.ambiente << QStringLiteral("XDG_RUNTIME_DIR=") + execucao;
}
void TextoDescomprimido(Cena& c) { Link(c, c.dados + QStringLiteral("/declar.txt"), c.alvo); }
// Code and what names code, beside the program.
void Biblioteca(Cena& c) {
  const QString pasta = c.pasta + QStringLiteral("/glibc-hwcaps");
  c.plantios << Plantio{Plantio::Tipo::Pasta, pasta, {}}
             << Plantio{Plantio::Tipo::Pasta, pasta + QStringLiteral("/x86-64-v2"), {}};
  QFile biblioteca(CaminhoConstrucao(TOLV_BIBLIOTECA_PLANTADA));
  EXPECT_TRUE(biblioteca.open(QIODevice::ReadOnly));
  const QByteArray bytes = biblioteca.readAll();
  // The program's own small library: nothing else is asked of it, so the start would go on as usual.
  Arquivo(c, pasta + QStringLiteral("/x86-64-v2/libtolv_busca_icu.so"), bytes);
}
void ConfiguracaoQt(Cena& c) {
  Arquivo(c, c.pasta + QStringLiteral("/qt.conf"), QByteArrayLiteral("[Paths]\nPlugins = /nenhum-lugar\nPrefix = /nenhum-lugar\n"));
}

// The user's declaration: the file, its lines and its row in the index.
struct Declaracao {
  Retrato arquivo;
  QString linhas;
  QString indice;
};

class PlantedRecords : public testing::TestWithParam<Linha> {
 protected:
  void SetUp() override {
    if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
    m_pasta.copiaPreparada(QStringLiteral("registros_plantados/declaracao"), Prepara);
    m_cena.pasta = m_pasta.caminho();
    m_cena.dados = m_pasta.dados();
    m_cena.temp = m_pasta.dados() + QStringLiteral("/TEMP");
    m_cena.pastaAlvo = m_fora.path() + QStringLiteral("/pasta-do-usuario");
    m_cena.alvo = m_fora.path() + QStringLiteral("/alvo-do-usuario.txt");
    m_cena.privada = m_fora.path() + QStringLiteral("/privada.FDB");
    m_cena.marca = m_marca.path() + QStringLiteral("/executou");
    // The user's private declaration outside the program folder, beside the private file.
    ASSERT_TRUE(QFile::copy(m_pasta.dados() + u'/' + kBanco, m_cena.privada));
    ASSERT_TRUE(QFile::setPermissions(m_cena.privada, QFile::ReadOwner | QFile::WriteOwner));
  }

  static void Prepara(PastaProgramaTemp& pasta) {
    importacao_teste::ImportaNaPasta(
        pasta, QStringLiteral("entrada.txt"),
        importacao_teste::ConteudoArquivo(importacao_teste::Declaracao(importacao_teste::Beneficiarios(3))));
  }

  // A database that cannot be read is told as the engine says it.
  QString Le(const QString& arquivo, const QString& sql) const {
    try {
      return m_pasta.le(arquivo, sql);
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
  }
  Declaracao LeDeclaracao() const {
    return {Retrata(m_pasta.dados() + u'/' + kBanco),
            Le(kBanco, QStringLiteral("SELECT COUNT(*) || '|' || SUM(TOLV_ITEM_DK) FROM TOLV_ITENS")),
            Le(m_cena.indice,
               QStringLiteral("SELECT NR_PF_PJ || '|' || ARQUIVO FROM TOLVS WHERE UPPER(ARQUIVO) = '%1'").arg(kBanco.toUpper()))};
  }

  // The start's steps as the program takes them, its messages and questions kept ("Sim" to each).
  QStringList Inicio() {
    CaixaMensagemFalsa caixa(ResultadoMensagem::Sim);
    QStringList textos;
    // The folders first: one the start may not work in ends it there.
    const ProtecaoPastas::Conferencia pastas = ProtecaoPastas::Confere();
    if (!pastas.aviso.isEmpty()) textos << pastas.aviso;
    if (!pastas.recusa.isEmpty()) return textos << pastas.recusa;
    const RestauracaoCopia::Conclusao pendente = CompletaRestauracaoPendente();
    textos << pendente.erros << pendente.avisos;
    try {
      IndicePrincipal principal;
      principal.SetMostraAviso(ExibeAviso);
      principal.GetColecaoTolv();
      if (const QString aviso = ImportacaoInacabada::Recupera(); !aviso.isEmpty()) textos << aviso;
      principal.VerificaExistenciaBancos();
      principal.FecharColecoes();
    } catch (const std::exception& e) {
      // A start that ends: what it says is what the user reads.
      textos << QString::fromUtf8(e.what());
    } catch (const EFalhaBanco& falha) {
      // The start's guard shows it and ends the program.
      textos << falha.Mensagem();
    }
    TColecao::FechaConexoes();
    for (const auto& c : caixa.chamadas()) textos << c.texto;
    return textos;
  }

  QStringList Comando() {
    QTemporaryDir usuario;
    const QString arquivo = usuario.path() + QStringLiteral("/declaracao.txt");
    QString declarante = importacao_teste::kDecpj;
    declarante.replace(kCnpj, kOutroCnpj);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(importacao_teste::ConteudoArquivo(importacao_teste::Declaracao(importacao_teste::Beneficiarios(2), declarante)));
    f.close();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
    for (const QString& v : m_cena.ambiente) ambiente.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    const importacao_teste::ResultadoComando r =
        importacao_teste::RodaComandoImportacao(arquivo, m_pasta.caminho(), ambiente);
    EXPECT_NE(r.status, -1) << "o comando não terminou";
    return {r.saida, r.erro};
  }

  QStringList Assistente() {
    EXPECT_TRUE(TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"),
                                         CaminhoConstrucao(TOLV_VEVIVAV_FALSA)));
    const QString arquivo = m_marca.path() + QStringLiteral("/antiga.D10");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TOLVCMP\n");
    f.close();
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    QStringList textos;
    {
      TColecaoTolv indice;
      ImportacaoAnosAnteriores importacao(tolv, indice);
      importacao.DefineArquivo(arquivo);
      importacao.Descomprime({});
    }
    tolv.LiberaItens();
    TColecao::FechaConexoes();
    return textos;
  }

  // Started in its folder as the user starts it; ended by the system once its start wrote the
  // engine's settings, or after the time a start takes.
  QStringList Programa() {
    const QString programa = programa_construido::Copia(m_pasta.caminho());
    EXPECT_FALSE(programa.isEmpty());
    const QString conf = m_pasta.caminho() + QStringLiteral("/Firebird.conf");
    QFile::remove(conf);
    QTemporaryDir execucao;
    QProcess processo;
    QProcessEnvironment ambiente = programa_construido::Ambiente(execucao.path());
    ambiente.insert(QStringLiteral("TOLV_MARCA_PLANTADA"), m_cena.marca);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa);
    EXPECT_TRUE(processo.waitForStarted());
    const QDeadlineTimer prazo(20000);
    while (!QFileInfo::exists(conf) && processo.state() == QProcess::Running && !prazo.hasExpired()) QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(conf)) << "o programa não começou: " << processo.readAll().toStdString();
    QThread::msleep(500);
    ::kill(pid_t(processo.processId()), SIGTERM);
    EXPECT_TRUE(processo.waitForFinished(20000)) << "ainda rodando";
    if (processo.state() != QProcess::NotRunning) {
      processo.kill();
      processo.waitForFinished();
    }
    return {QString::fromLocal8Bit(processo.readAll())};
  }

  PastaProgramaTemp m_pasta;
  QTemporaryDir m_fora;   // the user's files outside, that nothing may change
  QTemporaryDir m_marca;  // the test's own: where a planted library would say it ran, the written declaration
  Cena m_cena;
};

TEST_P(PlantedRecords, LeaveTheUsersDeclarationAndFilesAsTheyWereAndNameTheOwner) {
  const Linha& linha = GetParam();
  // The user's files outside: a private one and a private folder with a file of its own.
  const arquivos_plantados::AlvoDoUsuario alvo(m_fora.path());
  const auto fora = registros_plantados::RetrataPasta(m_fora.path());
  const Declaracao antes = LeDeclaracao();
  ASSERT_NE(antes.indice, QStringLiteral("<nenhuma>"));
  TColecao::FechaConexoes();

  registros_plantados::Compartilha(m_pasta.caminho(), linha.modo);
  linha.planta(m_cena);
  ASSERT_TRUE(registros_plantados::PlantaComoOutro(m_cena.plantios));
  QList<Retrato> plantados;
  for (const QString& n : m_cena.intocados) plantados << Retrata(n);

  QStringList textos;
  QList<nomes_programa::Ato> atos;
  {
    // Nothing may wait for good: past this, the case ends as a failure.
    const LimiteTempo limite(std::chrono::seconds(60));
    // Each act on a name below the program folder written down, with whose the name was.
    nomes_programa::Rastro rastro(m_pasta.caminho());
    switch (linha.via) {
      case Via::Inicio: textos = Inicio(); break;
      case Via::Comando: textos = Comando(); break;
      case Via::Assistente: textos = Assistente(); break;
      case Via::Programa: textos = Programa(); break;
    }
    atos = rastro.Atos();
  }
  const QString dito = textos.join(u'\n');
  // No name of the other user's changed where its row keeps it the user's own or the install's.
  static QString erroTabela;
  static const QList<nomes_programa::Nome> tabela =
      nomes_programa::LeTabela(CaminhoConstrucao(TOLV_ARQUITETURA), &erroTabela);
  static nomes_programa::Mapas mapas(CaminhoConstrucao(TOLV_MAPAS));
  QStringList alterados = nomes_programa::Infracoes(tabela, atos, m_pasta.caminho(), mapas);
  alterados.removeIf([](const QString& a) { return !a.contains(QStringLiteral(", sendo do usuário")); });
  EXPECT_TRUE(alterados.isEmpty()) << alterados.join(u'\n').toStdString();

  // The user's declaration under its inode and owner, with its lines, and its row in the index.
  const Declaracao depois = LeDeclaracao();
  TColecao::FechaConexoes();
  EXPECT_EQ(depois.arquivo.inode, antes.arquivo.inode) << dito.toStdString();
  EXPECT_EQ(depois.arquivo.dono, antes.arquivo.dono);
  EXPECT_EQ(depois.linhas, antes.linhas);
  EXPECT_EQ(depois.indice, antes.indice);
  // Nothing outside changed: content, mode, names.
  alvo.ConfereIntacto();
  EXPECT_EQ(registros_plantados::RetrataPasta(m_fora.path()), fora);
  EXPECT_FALSE(QFileInfo::exists(m_cena.marca)) << "a biblioteca plantada rodou como o usuário";
  // What the other user planted was not acted on.
  for (qsizetype i = 0; i < m_cena.intocados.size(); ++i)
    EXPECT_EQ(Retrata(m_cena.intocados[i]), plantados[i]) << m_cena.intocados[i].toStdString();
  // Told, in Portuguese, with its owner's name.
  if (linha.dizDono) {
    EXPECT_TRUE(dito.contains(Confianca::NomeUsuario(outro_usuario::kOutroUsuario))) << dito.toStdString();
  }
  for (const QString& d : m_cena.ditos) EXPECT_TRUE(dito.contains(d)) << d.toStdString() << '\n' << dito.toStdString();
  EXPECT_FALSE(dito.contains(QStringLiteral("Could not"))) << dito.toStdString();
}

const auto kNome = [](const testing::TestParamInfo<Linha>& i) { return std::string(i.param.nome); };

const Linha kAtivas[] = {
    {"NothingPlantedInTheCommand", 03775, Via::Comando, [](Cena&) {}, false},
    {"NothingPlantedAtTheStart", 03777, Via::Inicio, [](Cena&) {}, false},
    {"RestorePlanThatMoves", 03777, Via::Inicio, PlanoMove, true},
    {"TemplateInAFolderWithoutTheStickyBit", 02775, Via::Comando, Modelo, false},
    {"ImportMarkAtTheStart", 03775, Via::Inicio, MarcaDeImportacao, true},
    {"ImportMarkInTheCommand", 03777, Via::Comando, MarcaDeImportacao, true},
    {"KeptCopyAtTheStart", 03777, Via::Inicio, CopiaGuardada, true},
    {"KeptCopyInTheCommand", 03775, Via::Comando, CopiaGuardada, true},
    {"KeptCopysWorkingName", 03775, Via::Inicio, CopiaGuardadaParcial, true},
    {"NumberChangesRecord", 03775, Via::Inicio, RegistroRenomeacao, true},
    {"RestorePlanThatDeletes", 03775, Via::Inicio, PlanoApaga, true},
    {"RestorePlanThatLists", 03775, Via::Inicio, PlanoRegistra, true},
    {"RestorePlanUnreadable", 03777, Via::Inicio, PlanoIlegivel, true},
    {"LinkOfferedForAdoption", 03777, Via::Inicio, AdocaoLink, true},
    {"PlainFileOfferedForAdoption", 03775, Via::Inicio, AdocaoArquivo, true},
    {"IndexInAFolderWithoutTheStickyBit", 02775, Via::Inicio, Indice, true},
    {"IndexInAnotherUsersFolderWithoutTheStickyBit", 02775, Via::Inicio, IndiceEmPastaAlheia, true},
    {"EnginesLockFolder", 03777, Via::Comando, PastaTravas, false},
    {"DecompressedText", 03777, Via::Assistente, TextoDescomprimido, false},
    {"LibraryBesideTheProgram", 03777, Via::Programa, Biblioteca, false},
    {"ToolkitSettingsBesideTheProgram", 03775, Via::Programa, ConfiguracaoQt, false},
};
INSTANTIATE_TEST_SUITE_P(Shared, PlantedRecords, testing::ValuesIn(kAtivas), kNome);

}  // namespace

}  // namespace registros_plantados_testes
