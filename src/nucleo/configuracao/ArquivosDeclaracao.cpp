#include "nucleo/configuracao/ArquivosDeclaracao.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace ArquivosDeclaracao {

bool EhBancoDeclaracao(const QString& nome) {
  static const QRegularExpression padrao(QStringLiteral("^TOLV2014.{15,}\\.FDB$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QString maiusculo = nome.toUpper();
  if (maiusculo == u"TOLV.FDB" || maiusculo == u"TOLV2014PD.FDB") return false;
  return padrao.match(nome).hasMatch();
}

QStringList Lista() {
  QStringList bancos;
  const PastaSegura dados(Pastas::dados());
  for (const QString& nome : dados.Nomes())
    if (EhBancoDeclaracao(nome))
      if (const std::optional<struct stat> info = dados.Estado(nome); info && !S_ISDIR(info->st_mode)) bancos << nome;
  bancos.sort();
  return bancos;
}

QString PoeDeLado(const QString& arquivo) {
  const QString caminho = Pastas::dados() + u'/' + arquivo;
  const PastaSegura dados(Pastas::dados());
  if (!dados.Existe(arquivo)) return {};
  if (bd::Conexao::arquivoEmUso(caminho)) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
  // Ends in neither ".FDB" nor anything the program lists: kept for the user, never adopted.
  const QString base = arquivo + QStringLiteral(".anterior-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString novo = base;
  for (int n = 2; dados.Existe(novo); ++n) novo = base + u'-' + QString::number(n);
  if (!dados.Renomeia(arquivo, dados, novo)) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
  return novo;
}

bool Exclui(const QString& caminho) { return PastaSegura::RemoveArquivo(caminho); }

namespace {

QByteArray Nativo(const QString& arquivo) { return QFile::encodeName(Pastas::dados() + u'/' + arquivo); }

// The regular file a name of DADOS stands for; a link, a folder or a missing name stands for none.
bool Identifica(const QString& arquivo, struct stat& estado) {
  const std::optional<struct stat> visto = PastaSegura(Pastas::dados()).Estado(arquivo);
  if (!visto || !S_ISREG(visto->st_mode)) return false;
  estado = *visto;
  return true;
}

bool Falha(QString* motivo, int codigo) {
  if (motivo) *motivo = ErroSistema::Motivo(codigo);
  return false;
}

}  // namespace

bool MesmoArquivo(const QString& a, const QString& b) {
  struct stat ea {}, eb {};
  return Identifica(a, ea) && Identifica(b, eb) && ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
}

QStringList OutrosNomes(const QString& arquivo) {
  struct stat estado {};
  // One name is the usual case, told by the file itself without reading the folder.
  if (!Identifica(arquivo, estado) || estado.st_nlink < 2) return {};
  QStringList outros;
  for (const QString& nome : Lista()) {
    struct stat outro {};
    if (nome != arquivo && Identifica(nome, outro) && outro.st_dev == estado.st_dev && outro.st_ino == estado.st_ino)
      outros << nome;
  }
  return outros;
}

bool Liga(const QString& arquivo, const QString& novo, QString* motivo) {
  struct stat estado {};
  if (::lstat(Nativo(arquivo).constData(), &estado) != 0) return Falha(motivo, errno);
  // Only the program's own plain file takes a second name: anything else under the name is refused
  // in words the user can act on.
  if (!S_ISREG(estado.st_mode)) {
    if (motivo) *motivo = QStringLiteral("o arquivo não é um banco de dados comum da pasta de dados");
    return false;
  }
  if (::link(Nativo(arquivo).constData(), Nativo(novo).constData()) != 0) return Falha(motivo, errno);
  if (Durabilidade::SincronizaPasta(Pastas::dados(), motivo)) return true;
  // Not known to be on the disk: the name goes again, so that nothing was done.
  ::unlink(Nativo(novo).constData());
  return false;
}

bool RemoveNome(const QString& arquivo, QString* motivo) {
  return Durabilidade::RemoveMarca(Pastas::dados() + u'/' + arquivo, motivo);
}

}  // namespace ArquivosDeclaracao
