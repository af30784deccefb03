#include "validador/ImportacaoInacabada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/ErroSistema.h"

namespace ImportacaoInacabada {

namespace {

const QString kPrefixo = QStringLiteral("TOLV2014");
const QString kSufixo = QStringLiteral(".FDB.importando");

// The folder's own entry on the disk too: a mark that a power cut loses is no mark.
void SincronizaPasta(const QString& pasta) {
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QString NiFormatado(const QString& ni) { return ni.size() == 11 ? TCpf::FormataCpf(ni) : TCnpj::FormataCnpj(ni); }

// The marks this process holds, each open with its lock for as long as its import runs.
std::map<QString, int>& Abertas() {
  static std::map<QString, int> abertas;
  return abertas;
}

void Solta(const QString& chaveBanco) {
  auto& abertas = Abertas();
  if (const auto it = abertas.find(chaveBanco); it != abertas.end()) {
    ::close(it->second);
    abertas.erase(it);
  }
}

QString TextoErrno() { return ErroSistema::Motivo(errno); }

}  // namespace

QString CaminhoMarca(const QString& chaveBanco) { return DiretorioDados() + u'/' + kPrefixo + chaveBanco + kSufixo; }

bool Marca(const QString& chaveBanco, QString& erro) {
  Solta(chaveBanco);
  const QString caminho = CaminhoMarca(chaveBanco);
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, TextoErrno());
    return false;
  }
  // The lock before the contents: a mark that a live import holds is its own.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    erro = errno == EWOULDBLOCK ? QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(caminho)
                                : QStringLiteral("Não foi possível travar o arquivo %1: %2").arg(caminho, TextoErrno());
    ::close(fd);
    return false;
  }
  const QByteArray texto = chaveBanco.toLatin1() + "\n";
  if (::ftruncate(fd, 0) != 0 || ::write(fd, texto.constData(), size_t(texto.size())) != texto.size() ||
      ::fsync(fd) != 0) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TextoErrno());
    ::close(fd);
    QFile::remove(caminho);
    return false;
  }
  Abertas()[chaveBanco] = fd;
  SincronizaPasta(DiretorioDados());
  return true;
}

bool Desmarca(const QString& chaveBanco, QString& erro) {
  const QString caminho = CaminhoMarca(chaveBanco);
  if (!QFileInfo::exists(caminho)) {
    Solta(chaveBanco);
    return true;
  }
  // Let go once gone: no recovery may find it in between, unlocked.
  const bool removida = QFile::remove(caminho);
  Solta(chaveBanco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
    return false;
  }
  SincronizaPasta(DiretorioDados());
  return true;
}

bool Marcada(const QString& chaveBanco) { return QFileInfo::exists(CaminhoMarca(chaveBanco)); }

bool EmUso(const QString& chaveBanco) {
  const int fd = ::open(QFile::encodeName(CaminhoMarca(chaveBanco)).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool travada = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return travada;
}

QStringList Marcas() {
  QStringList chaves;
  const QStringList nomes =
      QDir(DiretorioDados()).entryList({kPrefixo + QStringLiteral("*") + kSufixo}, QDir::Files, QDir::Name);
  for (const QString& nome : nomes) {
    const QString chave = nome.mid(kPrefixo.size(), nome.size() - kPrefixo.size() - kSufixo.size());
    // The declarant's eleven or fourteen digits and the year.
    const bool digitos = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); });
    if (digitos && (chave.size() == 15 || chave.size() == 18)) chaves << chave;
  }
  return chaves;
}

QString ExcluiDeclaracao(const QString& chaveBanco) {
  const QString ni = chaveBanco.left(chaveBanco.size() - 4);
  const QString ano = chaveBanco.right(4);
  QString falha;
  try {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(ni.size() == 11 ? 1 : 2);
    tolv.GetContribuinte().SetNiComErro(ni);
    tolv.CarregaAnoCalendario(ano);
    TColecaoTolv declaracoes;
    if (declaracoes.CarregaTolv(tolv)) declaracoes.Exclui(tolv);
    // Without the index it is not known whether a row still names the database: it stays.
    if (FalhasBanco::Indice()) return QStringLiteral("O índice de declarações não pôde ser lido.");
  } catch (const TErro& e) {
    falha = e.Mensagem();
  } catch (const EFalhaBanco& e) {
    falha = e.Mensagem();
  } catch (const std::exception& e) {
    falha = QString::fromUtf8(e.what());
  }
  if (!falha.isEmpty()) return falha;
  // A database without its index row goes too.
  try {
    if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
        conexao && conexao->arquivo().endsWith(kPrefixo + chaveBanco + QStringLiteral(".FDB"), Qt::CaseInsensitive)) {
      conexao->desconecta();
      conexao->defineArquivo(QString());
    }
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: %s", e.what());
  } catch (const EFalhaBanco& e) {
    qWarning("Tolv 2014: %s", qPrintable(e.Mensagem()));
  }
  const QString caminho = DiretorioDados() + u'/' + kPrefixo + chaveBanco + QStringLiteral(".FDB");
  if (QFileInfo::exists(caminho) && (bd::Conexao::arquivoEmUso(caminho) || !ArquivosDeclaracao::Exclui(caminho)))
    return QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
  return {};
}

QString Recupera() {
  QStringList avisos;
  for (const QString& chave : Marcas()) {
    // Its import runs: the declaration is being made, not left behind.
    if (EmUso(chave)) continue;
    const QString ni = chave.left(chave.size() - 4);
    const QString ano = chave.right(4);
    const QString falha = ExcluiDeclaracao(chave);
    QString erro;
    if (falha.isEmpty() && Desmarca(chave, erro)) {
      avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou. A declaração "
                               "incompleta foi excluída; importe o arquivo novamente.")
                    .arg(NiFormatado(ni), ano);
    } else {
      qWarning("Tolv 2014: %s", qPrintable(falha.isEmpty() ? erro : falha));
      avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou e a declaração "
                               "incompleta não pôde ser excluída: %3")
                    .arg(NiFormatado(ni), ano, falha.isEmpty() ? erro : falha);
    }
  }
  return avisos.join(u'\n');
}

}  // namespace ImportacaoInacabada
