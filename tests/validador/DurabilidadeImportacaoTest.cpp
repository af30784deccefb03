// What the import tells as done is on the disk first. Each synchronisation of a file or a folder
// and each removal of the record of unfinished work (the mark of a new declaration, the copy of one
// that existed) is seen in order, through the run the wizard drives and through the command: the
// declaration is synchronised after its last write and before its record goes or success is told.
// A declaration that existed, its import killed while it stored and its file then damaged as a
// power cut may leave it, is put back whole by the next start or the next open, with the header the
// index holds.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CabecalhosDeclaracao.h"
#include "ImportacaoTeste.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ExecucaoServico.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/GravacaoInterrompida.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "validador/TImportacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace durabilidade_importacao_testes {

namespace {

using namespace importacao_teste;
using Evento = Durabilidade::Evento;

const QString kNomeAntes = QStringLiteral("EMPRESA ANTES LTDA");
const QString kNomeDepois = QStringLiteral("EMPRESA DEPOIS LTDA");
constexpr int kExistentes = 3;

QByteArray Conteudo(const QString& nome, int beneficiarios) {
  const QString decpj = QStringLiteral("DECPJ|11444777000161|%1|0|11144477735|N|N|N|N|N|N|N||").arg(nome);
  return ConteudoArquivo(Declaracao(Beneficiarios(beneficiarios), decpj));
}

void PreparaExistente(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("antes.txt"), Conteudo(kNomeAntes, kExistentes));
}

// A file as the disk holds it: a write changes its size or its time.
struct Estado {
  qint64 tamanho = -1;
  qint64 tempo = -1;
  bool operator==(const Estado&) const = default;
};
Estado EstadoDe(const QString& arquivo) {
  struct stat info {};
  if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0) return {};
  return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
QByteArray Resumo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(&f);
  return h.result();
}

// Each event with the declaration's file as it stood then; a copy being synchronised is compared
// with the declaration at that moment.
struct Passo {
  Evento evento;
  QString caminho;
  Estado banco;
  bool copiaIgual = false;
};
using Passos = std::vector<Passo>;

// The steps seen while it lives.
class Registro {
 public:
  explicit Registro(QString banco) : m_banco(std::move(banco)) {
    Durabilidade::DefineObservador([this](Evento e, const QString& c) {
      const bool copia = e == Evento::ArquivoSincronizado && c != m_banco && c.startsWith(m_banco);
      m_passos.push_back({e, c, EstadoDe(m_banco), copia && Resumo(c) == Resumo(m_banco)});
    });
  }
  ~Registro() { Durabilidade::DefineObservador({}); }
  const Passos& passos() const { return m_passos; }

 private:
  QString m_banco;
  Passos m_passos;
};

// The first and the last step of that event on that path; -1 when none.
int Primeiro(const Passos& passos, Evento e, const QString& caminho) {
  for (int i = 0; i < int(passos.size()); ++i)
    if (passos[size_t(i)].evento == e && passos[size_t(i)].caminho == caminho) return i;
  return -1;
}
int Ultimo(const Passos& passos, Evento e, const QString& caminho, int antes) {
  for (int i = std::min(antes, int(passos.size())) - 1; i >= 0; --i)
    if (passos[size_t(i)].evento == e && passos[size_t(i)].caminho == caminho) return i;
  return -1;
}
std::string Texto(const Passos& passos) {
  static const char* const nomes[] = {"arquivo", "pasta", "removido", "substituido", "renomeado"};
  std::string t;
  for (const Passo& p : passos) t += std::string(nomes[int(p.evento)]) + ' ' + p.caminho.toStdString() + '\n';
  return t;
}

struct Caso {
  const char* nome;
  bool existente;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
const Caso kCasos[] = {{"NewDeclaration", false}, {"ExistingDeclaration", true}};

class ImportDurability : public ComImportacao, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    ComImportacao::SetUp();
    if (GetParam().existente) {
      m_pasta.copiaPreparada(QStringLiteral("durabilidade_existente"), PreparaExistente);
      ASSERT_TRUE(BancoExiste());
    }
    analise_teste::GravaArquivo(Arquivo(), Conteudo(kNomeDepois, 5));
  }
  QString Banco() const { return m_pasta.dados() + u'/' + kBanco; }
  // What stands for the unfinished storing: the mark of a new declaration, the copy of one that existed.
  QString Pendencia() const {
    return GetParam().existente ? ImportacaoInacabada::CaminhoCopia(Banco())
                                : ImportacaoInacabada::CaminhoMarca(kCnpj + QStringLiteral("2013"));
  }
};

// Through the run the wizard drives: the declaration as it stands when the run tells it complete
// is the one last synchronised, which came before its record went; a copy was whole on the disk,
// the declaration as it was, before the declaration changed.
TEST_P(ImportDurability, TheDeclarationIsOnTheDiskBeforeItsRecordGoesAndBeforeSuccess) {
  std::optional<Registro> registro;
  const auto fim = ImportaArquivo(Arquivo(), [&](TSessaoImportacao&) { registro.emplace(Banco()); });
  const Estado contado = EstadoDe(Banco());
  const Passos passos = registro->passos();
  registro.reset();
  ASSERT_EQ(fim, TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  const std::string texto = Texto(passos);

  const int ultima = Ultimo(passos, Evento::ArquivoSincronizado, Banco(), int(passos.size()));
  ASSERT_GE(ultima, 0) << texto;
  EXPECT_EQ(passos[size_t(ultima)].banco, contado) << "written after its last synchronisation\n" << texto;

  const int removido = Primeiro(passos, Evento::MarcaRemovida, Pendencia());
  ASSERT_GE(removido, 0) << texto;
  // The removal's folder on the disk right after it.
  ASSERT_LT(removido + 1, int(passos.size())) << texto;
  EXPECT_EQ(passos[size_t(removido + 1)].evento, Evento::PastaSincronizada) << texto;
  const int antes = Ultimo(passos, Evento::ArquivoSincronizado, Banco(), removido);
  ASSERT_GE(antes, 0) << "its record went before what it stood for was on the disk\n" << texto;
  EXPECT_EQ(passos[size_t(antes)].banco, passos[size_t(removido)].banco) << "written between\n" << texto;

  if (GetParam().existente) {
    const int copia =
        Primeiro(passos, Evento::ArquivoSincronizado, ImportacaoInacabada::CaminhoCopia(Banco()) + QStringLiteral(".parcial"));
    ASSERT_GE(copia, 0) << texto;
    EXPECT_TRUE(passos[size_t(copia)].copiaIgual) << "the copy is not the declaration as it was";
    // Named by the seam's replacement, its folder on the disk after it.
    ASSERT_LT(copia + 2, int(passos.size())) << texto;
    EXPECT_EQ(passos[size_t(copia + 1)].evento, Evento::ArquivoSubstituido) << texto;
    EXPECT_EQ(passos[size_t(copia + 1)].caminho, ImportacaoInacabada::CaminhoCopia(Banco())) << texto;
    EXPECT_EQ(passos[size_t(copia + 2)].evento, Evento::PastaSincronizada) << texto;
    EXPECT_EQ(passos[size_t(copia + 2)].banco, passos[size_t(copia)].banco) << "written before its copy was named\n"
                                                                             << texto;
    EXPECT_LT(copia, removido);
  } else {
    // The mark on the disk, through the seam, before the declaration's database is made.
    const int marca = Primeiro(passos, Evento::ArquivoSincronizado, Pendencia());
    ASSERT_GE(marca, 0) << texto;
    EXPECT_EQ(passos[size_t(marca)].banco, Estado{}) << "the declaration was made before its mark was on the disk\n"
                                                     << texto;
  }
  EXPECT_FALSE(QFileInfo::exists(Pendencia()));
  EXPECT_EQ(Linhas(), 5);
}

// Through the command: "importação concluída" comes after the declaration's last synchronisation,
// which came after the removal of its record, itself preceded by one that followed the pass's last
// commit (the header's commit in two phases synchronises the declaration long before the lines are
// stored, and does not count); nothing goes to the disk after it.
TEST_P(ImportDurability, TheCommandTellsTheImportOnceItIsOnTheDisk) {
  TColecao::FechaConexoes();
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TOLV_REGISTRA_DISCO"), QStringLiteral("1"));
  p.setProcessEnvironment(ambiente);
  p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {Arquivo(), m_pasta.caminho()});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
  const QStringList linhas = saida.split(u'\n');
  const qsizetype concluida = linhas.indexOf(QStringLiteral("importação concluída"));
  ASSERT_GE(concluida, 0) << saida.toStdString();
  const QString sincronia = QStringLiteral("disco: arquivo ") + Banco();
  const qsizetype removido = linhas.indexOf(QStringLiteral("disco: removido ") + Pendencia());
  ASSERT_GE(removido, 0) << saida.toStdString();
  const qsizetype lote = linhas.lastIndexOf(QStringLiteral("lote confirmado"), removido);
  ASSERT_GE(lote, 0) << saida.toStdString();
  const qsizetype depois = linhas.indexOf(sincronia, lote);
  EXPECT_GT(depois, lote) << "not synchronised after the last line was stored\n" << saida.toStdString();
  EXPECT_LT(depois, removido) << saida.toStdString();
  // What last reached the disk of the declaration before the sentence is its synchronisation.
  qsizetype ultima = -1;
  for (qsizetype i = 0; i < concluida; ++i)
    if (linhas[i].startsWith(QStringLiteral("disco: ")) && linhas[i].endsWith(Banco())) ultima = i;
  ASSERT_GE(ultima, 0) << saida.toStdString();
  EXPECT_EQ(linhas[ultima], sincronia) << saida.toStdString();
  EXPECT_GT(ultima, removido) << saida.toStdString();
  for (qsizetype i = concluida + 1; i < linhas.size(); ++i)
    EXPECT_FALSE(linhas[i].startsWith(QStringLiteral("disco: "))) << saida.toStdString();
  EXPECT_EQ(Linhas(), 5);
}

INSTANTIATE_TEST_SUITE_P(Imports, ImportDurability, testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// The engine's full validation of a database no connection of this process holds: its findings.
QStringList Valida(const QString& arquivo) {
  bd::ExecucaoServico validacao = bd::Servicos::validaBanco(arquivo);
  validacao.inicia();
  QStringList saida;
  while (!validacao.terminou()) saida << validacao.leLinhas(50);
  validacao.confereFim();
  return bd::Servicos::achadosValidacao(saida);
}

// A file of this many beneficiaries, committed every kLimite + 1 groups, killed after kPausa lines.
constexpr int kImportados = 60;
constexpr int kLimite = 10;
const char* const kPausa = "lote:20";

enum class Quem { Inicio, Abertura };
class ExistingDeclarationCutWhileStoring : public ComImportacao, public testing::WithParamInterface<Quem> {
 protected:
  QString Banco() const { return m_pasta.dados() + u'/' + kBanco; }
};

// Killed after its header and some lines were committed, its file then damaged as a power cut may
// leave one written with asynchronous writes: the declaration comes back whole as it was before,
// with the header it had in both databases, sound to the engine, and the import run again completes.
TEST_P(ExistingDeclarationCutWhileStoring, IsPutBackWholeWithBothHeadersEqual) {
  m_pasta.copiaPreparada(QStringLiteral("durabilidade_existente"), PreparaExistente);
  analise_teste::GravaArquivo(Arquivo(), Conteudo(kNomeDepois, kImportados));
  TColecao::FechaConexoes();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QString::fromLatin1(kPausa));
  ambiente.insert(QStringLiteral("TOLV_LIMITE_OBJETOS"), QString::number(kLimite));
  gravacao_interrompida::MataNaPausa(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {Arquivo(), m_pasta.caminho()},
                                     ambiente);
  const QString copia = ImportacaoInacabada::CaminhoCopia(Banco());
  ASSERT_TRUE(QFileInfo::exists(copia));
  {
    // The last pages the pass wrote never reached the disk whole.
    QFile banco(Banco());
    ASSERT_TRUE(banco.open(QIODevice::ReadWrite));
    ASSERT_TRUE(banco.seek(banco.size() - 16 * 8192));
    ASSERT_EQ(banco.write(QByteArray(16 * 8192, '\xa5')), 16 * 8192);
  }

  QString aviso;
  if (GetParam() == Quem::Inicio) {
    aviso = ImportacaoInacabada::Recupera();
  } else {
    TColecaoTolv indice;
    aviso = importacao_teste::AbreContandoReposicao(indice);
  }
  TColecao::FechaConexoes();
  EXPECT_TRUE(aviso.contains(QStringLiteral("11.444.777/0001-61, ano-calendário 2013, não terminou"))) << aviso.toStdString();
  EXPECT_FALSE(QFileInfo::exists(copia));
  EXPECT_EQ(Linhas(), kExistentes);
  const Cabecalhos c = LeCabecalhos(m_pasta.dados(), kBanco);
  EXPECT_EQ(c.indice, c.declaracao);
  // The index kept the file's header at its commit, before the kill: undone, both hold the one before.
  EXPECT_TRUE(c.declaracao.contains(QStringLiteral("NM_NM_EMPR=") + kNomeAntes)) << c.declaracao.join(u' ').toStdString();
  TColecao::FechaConexoes();
  EXPECT_EQ(Valida(Banco()), QStringList());
  EXPECT_EQ(Valida(m_pasta.dados() + QStringLiteral("/Tolv.FDB")), QStringList());

  ASSERT_EQ(ImportaArquivo(Arquivo()), TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  m_sessao.reset();
  TColecao::FechaConexoes();
  EXPECT_EQ(Linhas(), kImportados);
  const Cabecalhos depois = LeCabecalhos(m_pasta.dados(), kBanco);
  EXPECT_EQ(depois.indice, depois.declaracao);
  TColecao::FechaConexoes();
}

INSTANTIATE_TEST_SUITE_P(NextUse, ExistingDeclarationCutWhileStoring, testing::Values(Quem::Inicio, Quem::Abertura),
                         [](const auto& i) { return i.param == Quem::Inicio ? "Start" : "Open"; });

// While an existing declaration is stored into, its copy as it was is on the disk and the
// declaration takes asynchronous writes; when the copy cannot be made (something stands where it
// is written), it is stored with forced writes. Either way the import completes, leaves no copy and
// its forced writes on.
class StoringIntoAnExistingDeclaration : public ComImportacao, public testing::WithParamInterface<bool> {};

TEST_P(StoringIntoAnExistingDeclaration, IsCopiedAsideOrKeepsForcedWrites) {
  const bool copiavel = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("durabilidade_existente"), PreparaExistente);
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  const QString copia = ImportacaoInacabada::CaminhoCopia(banco);
  bd::Servicos::defineEscritaForcada(banco, true);
  if (!copiavel) {
    ASSERT_TRUE(QDir().mkdir(copia + QStringLiteral(".parcial")));
  }
  analise_teste::GravaArquivo(Arquivo(), Conteudo(kNomeDepois, kImportados));
  std::optional<bool> forcada;
  bool guardada = false;
  const auto fim = ImportaArquivo(Arquivo(), [&](TSessaoImportacao& sessao) {
    sessao.Execucao().Driver().LimiteObjetos = kLimite;
    sessao.Execucao().Driver().AoEtapa = [&](TImportacao::Etapa etapa) {
      if (etapa != TImportacao::Etapa::LoteConfirmado || forcada) return;
      forcada = bd::Servicos::escritaForcadaNoCabecalho(banco);
      guardada = QFileInfo(copia).isFile();
    };
  });
  ASSERT_EQ(fim, TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  m_sessao.reset();
  TColecao::FechaConexoes();
  EXPECT_EQ(guardada, copiavel);
  EXPECT_EQ(forcada, std::optional<bool>(!copiavel));
  EXPECT_FALSE(QFileInfo::exists(copia));
  EXPECT_EQ(bd::Servicos::escritaForcadaNoCabecalho(banco), std::optional<bool>(true));
  EXPECT_EQ(Linhas(), kImportados);
}

INSTANTIATE_TEST_SUITE_P(Copies, StoringIntoAnExistingDeclaration, testing::Bool(),
                         [](const auto& i) { return i.param ? "Made" : "Impossible"; });

}  // namespace

}  // namespace durabilidade_importacao_testes
