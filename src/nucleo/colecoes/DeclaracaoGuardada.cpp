#include "nucleo/colecoes/DeclaracaoGuardada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/Pastas.h"

namespace DeclaracaoGuardada {

namespace {

const QString kSufixo = QStringLiteral(".antes-da-importacao");
// What a copy is written under until it is whole.
const QString kParcial = QStringLiteral(".parcial");

QByteArray Nativo(const QString& caminho) { return QFile::encodeName(caminho); }

// The copies this process holds, each open with its lock for as long as its import runs.
std::map<QString, int>& Abertas() {
  static std::map<QString, int> abertas;
  return abertas;
}

void Solta(const QString& banco) {
  const auto it = Abertas().find(banco);
  if (it == Abertas().end()) return;
  ::close(it->second);
  Abertas().erase(it);
}

// Whether another open of the file holds its lock: taken and let go at once.
enum class Trava { Livre, Ocupada, Falhou };
Trava Experimenta(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) return Trava::Livre;
  return errno == EWOULDBLOCK ? Trava::Ocupada : Trava::Falhou;
}

// Only what Guarda makes counts as a copy: a plain file of one name. Anything else under its name
// (a link, a folder, a pipe, another name of some file) was planted there and is never put back.
bool EhCopia(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

// The engine holds a lock on a database file while a process has it attached.
bool AnexadoPorOutro(const QString& banco) {
  const int fd = ::open(Nativo(banco).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ocupado = Experimenta(fd) == Trava::Ocupada;
  ::close(fd);
  return ocupado;
}

// "na declaração de 11.444.777/0001-61, ano-calendário 2013,", from the database's name.
QString NaDeclaracao(const QString& banco) {
  const QString nome = QFileInfo(banco).fileName();
  const QString chave = nome.mid(8, nome.size() - 12);
  if (!nome.startsWith(QStringLiteral("TOLV2014"), Qt::CaseInsensitive) || chave.size() < 15)
    return QStringLiteral("no banco de dados %1").arg(QDir::toNativeSeparators(banco));
  return QStringLiteral("na declaração de %1, ano-calendário %2,")
      .arg(TNiContribuinte::FormataNi(chave.left(chave.size() - 4)), chave.right(4));
}

// Copies what is left to read of `origem` into `destino`; errno set when false.
bool Copia(int origem, int destino) {
  for (;;) {
    const ssize_t n = ::copy_file_range(origem, nullptr, destino, nullptr, size_t(1) << 30, 0);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
    break;
  }
  // A file system that copies nothing by itself: through a buffer.
  char bloco[1 << 16];
  for (;;) {
    const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
    if (lidos == 0) return true;
    if (lidos < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t feito = 0; feito < lidos;) {
      const ssize_t n = ::write(destino, bloco + feito, size_t(lidos - feito));
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      // A write that took nothing would loop for good: the disk is full.
      if (n == 0) {
        errno = ENOSPC;
        return false;
      }
      feito += n;
    }
  }
}

// The header the index holds for the database `nome`, written into the database at `copia`, so
// that the copy put back agrees with the index whatever the import had committed of it. Nothing
// is written when the index does not list it.
bool AcertaCabecalho(const QString& copia, const QString& nome, QString& erro) {
  try {
    std::optional<LinhaTolvs> linha;
    {
      // A connection of its own: whatever the process holds open on the index stays as it is.
      bd::Conexao indice(TColecao::ArquivoIndice());
      indice.conecta();
      bd::Transacao leitura(indice, bd::OpcoesTransacao::somenteLeitura());
      bd::Consulta consulta(leitura, QStringLiteral("SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = "
                                                    "R.NR_PF WHERE UPPER(TRIM(D.ARQUIVO)) = :ARQUIVO"));
      consulta.param(QStringLiteral("ARQUIVO"), nome.toUpper());
      consulta.abre();
      if (!consulta.eof()) linha = LinhaTolvs::Le(consulta, LinhaTolvs::kTolvsIndice);
      consulta.fecha();
      leitura.commit();
    }
    if (!linha) return true;
    bd::Conexao conexao(copia);
    conexao.conecta();
    {
      bd::Transacao escrita(conexao, bd::OpcoesTransacao::leituraEscrita());
      std::optional<LinhaTolvs> cabecalho = LinhaTolvs::LeDeclaracao(escrita);
      if (!cabecalho) cabecalho.emplace();
      // The columns both databases keep take the index's values as it stores them; the rest stay.
      for (int i = 0; i < LinhaTolvs::kColunas; ++i) {
        const auto coluna = LinhaTolvs::Coluna(i);
        if (LinhaTolvs::NasDuasBases(coluna)) cabecalho->Define(coluna, (*linha)[coluna]);
      }
      bd::Procedimento procedimento(escrita, LinhaTolvs::Procedimento(LinhaTolvs::Gravacao::Declaracao));
      cabecalho->Preenche(procedimento, LinhaTolvs::Gravacao::Declaracao);
      procedimento.executa();
      escrita.commit();
    }
    conexao.desconecta();
    return true;
  } catch (const bd::ErroBanco& e) {
    erro = e.mensagem();
  } catch (const TErro& e) {
    erro = e.Mensagem();
  } catch (const std::exception& e) {
    erro = QString::fromLocal8Bit(e.what());
  }
  return false;
}

std::function<void(const QString&)>& Aviso() {
  static std::function<void(const QString&)> aviso;
  return aviso;
}

}  // namespace

QString Caminho(const QString& banco) { return banco + kSufixo; }

bool Pendente(const QString& banco) {
  struct stat info {};
  return ::lstat(Nativo(Caminho(banco)).constData(), &info) == 0 && EhCopia(info);
}

bool Guarda(const QString& banco, QString& erro) {
  Solta(banco);
  const QString copia = Caminho(banco);
  const QString parcial = copia + kParcial;
  const QString nomeBanco = QDir::toNativeSeparators(banco);
  if (bd::Conexao::arquivoEmUso(banco)) {
    erro = QStringLiteral("O banco de dados %1 está aberto e não pode ser copiado.").arg(nomeBanco);
    return false;
  }
  struct stat info {};
  if (::lstat(Nativo(copia).constData(), &info) == 0 && !EhCopia(info)) {
    erro = QStringLiteral("Com o nome da cópia que uma importação faz antes de gravar há o arquivo %1, que nenhuma "
                          "importação deixou.")
               .arg(QDir::toNativeSeparators(copia));
    return false;
  }
  if (::lstat(Nativo(copia).constData(), &info) == 0) {
    erro = QStringLiteral("Uma importação anterior nesta declaração não terminou, e a cópia %1, feita antes dela, não "
                          "pôde voltar ao lugar do banco de dados.")
               .arg(QDir::toNativeSeparators(copia));
    return false;
  }
  // One cut short by an import that died is nobody's; one another import is writing stays its own.
  if (const int sobra = ::open(Nativo(parcial).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); sobra >= 0) {
    const Trava t = Experimenta(sobra);
    ::close(sobra);
    if (t == Trava::Ocupada) {
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(QDir::toNativeSeparators(parcial));
      return false;
    }
  }
  ::unlink(Nativo(parcial).constData());

  // What could not be done, then the system's reason.
  const auto falha = [&](const QString& texto, int codigo) {
    erro = texto + QStringLiteral(": ") + ErroSistema::Motivo(codigo);
    return false;
  };
  const int origem = ::open(Nativo(banco).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (origem < 0) return falha(QStringLiteral("Não foi possível ler o arquivo %1").arg(nomeBanco), errno);
  if (::fstat(origem, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(origem);
    erro = QStringLiteral("O banco de dados %1 não é um arquivo comum.").arg(nomeBanco);
    return false;
  }
  const int destino = ::open(Nativo(parcial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (destino < 0) {
    const int codigo = errno;
    ::close(origem);
    return falha(QStringLiteral("Não foi possível criar o arquivo %1").arg(QDir::toNativeSeparators(parcial)), codigo);
  }
  // Held from its first byte: a start of the program meanwhile leaves it alone.
  if (Experimenta(destino) != Trava::Livre) {
    ::close(origem);
    ::close(destino);
    ::unlink(Nativo(parcial).constData());
    erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(QDir::toNativeSeparators(parcial));
    return false;
  }
  // The database's owner and permissions: put back, the copy is the database.
  if (::fchown(destino, info.st_uid, info.st_gid) != 0) {
    // Only root gives a file away; the importing user's own copy will do.
  }
  ::fchmod(destino, info.st_mode & 07777);
  const bool copiou = Copia(origem, destino);
  const int codigoCopia = errno;
  ::close(origem);
  const auto desfaz = [&] {
    ::close(destino);
    ::unlink(Nativo(parcial).constData());
  };
  if (!copiou) {
    desfaz();
    return falha(QStringLiteral("Não foi possível copiar o banco de dados %1 para %2").arg(nomeBanco, QDir::toNativeSeparators(parcial)),
                 codigoCopia);
  }
  QString motivo;
  if (!Durabilidade::SincronizaArquivo(parcial, &motivo)) {
    desfaz();
    erro = QStringLiteral("Não foi possível gravar no disco o arquivo %1: %2").arg(QDir::toNativeSeparators(parcial), motivo);
    return false;
  }
  // Named only once whole; the lock goes with the file.
  if (::rename(Nativo(parcial).constData(), Nativo(copia).constData()) != 0) {
    const int codigo = errno;
    desfaz();
    return falha(QStringLiteral("Não foi possível criar o arquivo %1").arg(QDir::toNativeSeparators(copia)), codigo);
  }
  if (!Durabilidade::SincronizaPasta(QFileInfo(copia).absolutePath(), &motivo)) {
    Abertas()[banco] = destino;
    QString outro;
    Descarta(banco, outro);
    erro = QStringLiteral("Não foi possível gravar no disco a pasta %1: %2")
               .arg(QDir::toNativeSeparators(QFileInfo(copia).absolutePath()), motivo);
    return false;
  }
  Abertas()[banco] = destino;
  return true;
}

bool Descarta(const QString& banco, QString& erro) {
  const QString copia = Caminho(banco);
  // Let go once gone: no start of the program may find it in between, unlocked.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(copia, &motivo);
  Solta(banco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(QDir::toNativeSeparators(copia), motivo);
    return false;
  }
  return true;
}

Resultado Repoe(const QString& banco) {
  const QString copia = Caminho(banco);
  const QString nomeCopia = QDir::toNativeSeparators(copia);
  struct stat info {};
  if (::lstat(Nativo(copia).constData(), &info) != 0) return {};
  // Not a copy this program made: a link, a folder or another name of a file is never put anywhere.
  if (!EhCopia(info)) {
    qWarning("Tolv 2014: %s não é um arquivo comum e foi deixado como está", qPrintable(nomeCopia));
    return {};
  }
  if (Abertas().count(banco)) return {Reposicao::EmUso, {}};
  const int fd = ::open(Nativo(copia).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {Reposicao::Falhou,
            QStringLiteral("A importação %1 pode não ter terminado, mas a cópia %2, feita antes dela, não pode ser aberta: "
                           "%3. A declaração fica como está; peça ao dono do arquivo ou a um administrador que permita "
                           "ler e gravar esse arquivo, e inicie o programa novamente.")
                .arg(NaDeclaracao(banco), nomeCopia, ErroSistema::Motivo(errno))};
  }
  const Trava t = Experimenta(fd);
  // Let go before the engine attaches the copy: it takes a lock of its own on the file. No import
  // makes another copy while this one is there.
  ::close(fd);
  if (t != Trava::Livre || bd::Conexao::arquivoEmUso(banco) || bd::Conexao::arquivoEmUso(copia) ||
      AnexadoPorOutro(banco))
    return {Reposicao::EmUso, {}};
  const QString declaracao = NaDeclaracao(banco);
  QString erro;
  if (!AcertaCabecalho(copia, QFileInfo(banco).fileName(), erro) ||
      !Durabilidade::Substitui(copia, banco, &erro)) {
    return {Reposicao::Falhou,
            QStringLiteral("A importação %1 não terminou, e o banco de dados como era antes dela, guardado em %2, não pôde "
                           "voltar ao seu lugar: %3. Não abra nem altere a declaração antes que ele volte: o programa "
                           "tentará de novo na próxima vez que for iniciado.")
                .arg(declaracao, nomeCopia, erro)};
  }
  return {Reposicao::Reposta,
          QStringLiteral("A importação %1 não terminou: as linhas que ela gravou foram desfeitas e a declaração voltou a "
                         "ter as que tinha antes. Importe o arquivo novamente.")
              .arg(declaracao)};
}

Resultado Desfaz(const QString& banco) {
  Solta(banco);
  return Repoe(banco);
}

bool Abandona(const QString& banco, QString& erro) {
  const QString copia = Caminho(banco);
  struct stat info {};
  if (::lstat(Nativo(copia).constData(), &info) != 0) return true;
  if (Abertas().count(banco)) {
    erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada.").arg(QDir::toNativeSeparators(banco));
    return false;
  }
  if (const int fd = ::open(Nativo(copia).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
    const Trava t = Experimenta(fd);
    ::close(fd);
    if (t == Trava::Ocupada) {
      erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada por outro processo do programa.")
                 .arg(QDir::toNativeSeparators(banco));
      return false;
    }
  }
  QString motivo;
  if (Durabilidade::RemoveMarca(copia, &motivo)) return true;
  erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(QDir::toNativeSeparators(copia), motivo);
  return false;
}

QString RepoeTodas() {
  const QDir dados(Pastas::dados());
  QStringList avisos;
  // Copies cut short: nothing to put back, and nobody's once no import holds them.
  for (const QString& nome : dados.entryList({QStringLiteral("*") + kSufixo + kParcial}, QDir::Files | QDir::System)) {
    const QString caminho = dados.filePath(nome);
    const int fd = ::open(Nativo(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && EhCopia(info) && Experimenta(fd) == Trava::Livre)
      ::unlink(Nativo(caminho).constData());
    ::close(fd);
  }
  for (const QString& nome : dados.entryList({QStringLiteral("*") + kSufixo}, QDir::Files | QDir::System, QDir::Name)) {
    const QString banco = dados.filePath(nome.left(nome.size() - kSufixo.size()));
    const Resultado r = Repoe(banco);
    if (!r.mensagem.isEmpty()) avisos << r.mensagem;
  }
  return avisos.join(u'\n');
}

void RepoeAntesDeAbrir(const QString& banco) {
  struct stat info {};
  if (::lstat(Nativo(Caminho(banco)).constData(), &info) != 0) return;
  const Resultado r = Repoe(banco);
  if (r.mensagem.isEmpty()) return;
  if (Aviso())
    Aviso()(r.mensagem);
  else
    qWarning("Tolv 2014: %s", qPrintable(r.mensagem));
}

void DefineAviso(std::function<void(const QString&)> aviso) { Aviso() = std::move(aviso); }

}  // namespace DeclaracaoGuardada
