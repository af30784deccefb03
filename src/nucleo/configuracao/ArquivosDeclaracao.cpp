#include "nucleo/configuracao/ArquivosDeclaracao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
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

QString PoeDeLado(const QString& arquivo, QString* motivo) {
  const QString caminho = Pastas::dados() + u'/' + arquivo;
  const PastaSegura dados(Pastas::dados());
  if (!dados.Existe(arquivo)) return {};
  if (bd::Conexao::arquivoEmUso(caminho)) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
  // Ends in neither ".FDB" nor anything the program lists: kept for the user, never adopted.
  const QString base = arquivo + QStringLiteral(".anterior-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString novo = base;
  for (int n = 2; dados.Existe(novo); ++n) novo = base + u'-' + QString::number(n);
  if (QString porque; !dados.Renomeia(arquivo, dados, novo, &porque)) {
    if (!motivo) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
    *motivo = porque;
    return {};
  }
  return novo;
}

bool Exclui(const QString& caminho) { return PastaSegura::RemoveArquivo(caminho); }

namespace {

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
  const PastaSegura dados(Pastas::dados());
  if (!dados.Aberta()) {
    if (motivo) *motivo = dados.Situacao().Texto();
    return false;
  }
  const std::optional<struct stat> estado = dados.Estado(arquivo);
  if (!estado) return Falha(motivo, ENOENT);
  // Only the program's own plain file takes a second name: anything else under the name is refused
  // in words the user can act on.
  if (!S_ISREG(estado->st_mode)) {
    if (motivo) *motivo = QStringLiteral("o arquivo não é um banco de dados comum da pasta de dados");
    return false;
  }
  if (::linkat(dados.Descritor(), QFile::encodeName(arquivo).constData(), dados.Descritor(),
               QFile::encodeName(novo).constData(), 0) != 0)
    return Falha(motivo, errno);
  if (Durabilidade::SincronizaPasta(dados, motivo)) return true;
  // Not known to be on the disk: the name goes again, so that nothing was done.
  dados.Remove(novo);
  return false;
}

bool RemoveNome(const QString& arquivo, QString* motivo) {
  return Durabilidade::RemoveMarca(Pastas::dados() + u'/' + arquivo, motivo);
}

namespace {

const QString kSufixoTroca = QStringLiteral(".renomeando");

QString Registro(const QString& anterior) { return Pastas::dados() + u'/' + anterior + kSufixoTroca; }

// Two names of one declarant's declarations of one year: a number's change keeps its kind, its root
// (a company's first eight digits) and the year.
bool MesmaDeclaracao(const QString& a, const QString& b) {
  static const QRegularExpression padrao(QStringLiteral("^TOLV2014([0-9]{11}|[0-9]{14})([0-9]{4})\\.FDB$"));
  const QRegularExpressionMatch ma = padrao.match(a), mb = padrao.match(b);
  if (!ma.hasMatch() || !mb.hasMatch() || a == b) return false;
  const QString na = ma.captured(1), nb = mb.captured(1);
  return na.size() == nb.size() && ma.captured(2) == mb.captured(2) && (na.size() == 11 || na.left(8) == nb.left(8));
}

}  // namespace

bool ParDaTroca(const QString& pasta, const QString& nome, const QString& outro) {
  const auto absoluto = [](const QString& c) { return QDir::cleanPath(QFileInfo(c).absoluteFilePath()); };
  return absoluto(pasta) == absoluto(Pastas::dados()) && MesmaDeclaracao(nome, outro);
}

bool RegistraTroca(const Troca& troca, QString* motivo) {
  const QString caminho = Registro(troca.anterior);
  const auto falha = [&](const QString& razao) {
    if (motivo) *motivo = QStringLiteral("o registro da troca de nome (%1) não pôde ser gravado: %2").arg(caminho, razao);
    return false;
  };
  // Another user's file under the name is never removed nor written: the change waits for it to go.
  if (const std::optional<struct stat> visto = PastaSegura(Pastas::dados()).Estado(troca.anterior + kSufixoTroca);
      visto && !Confianca::DoUsuario(*visto))
    return falha(QStringLiteral("existe com esse nome um arquivo do usuário %1, que não é um registro seu. Peça a ele ou "
                                "a um administrador que o exclua e tente novamente")
                     .arg(Confianca::NomeUsuario(visto->st_uid)));
  AberturaSegura::Abertura registro = AberturaSegura::Abre(caminho, O_WRONLY, AberturaSegura::Criacao::Sempre);
  if (!registro.aberto()) return falha(registro.Texto());
  const QByteArray conteudo = QFile::encodeName(troca.novo) + '\n';
  qsizetype escritos = 0;
  int codigo = 0;
  while (escritos < conteudo.size() && codigo == 0) {
    const ssize_t n = ::write(registro.arquivo.fd(), conteudo.constData() + escritos, size_t(conteudo.size() - escritos));
    if (n > 0)
      escritos += n;
    else if (n == 0 || errno != EINTR)
      codigo = n == 0 ? EIO : errno;
  }
  registro.arquivo = {};
  QString razao = codigo ? ErroSistema::Motivo(codigo) : QString();
  if (codigo == 0 && Durabilidade::SincronizaArquivo(caminho, &razao) &&
      Durabilidade::SincronizaPasta(Pastas::dados(), &razao))
    return true;
  // Nothing was renamed: the record goes with what it would have stood for.
  Durabilidade::RemoveMarca(caminho);
  return falha(razao);
}

bool MudaNome(const QString& de, const QString& para, QString* motivo) {
  return Durabilidade::Substitui(Pastas::dados() + u'/' + de, Pastas::dados() + u'/' + para, motivo);
}

std::vector<Troca> TrocasRegistradas(const QString& arquivo) {
  QStringList registros;
  const PastaSegura dados(Pastas::dados());
  if (!arquivo.isEmpty()) {
    // The usual case, a declaration with no change recorded, told without reading the folder.
    if (dados.Existe(arquivo + kSufixoTroca)) registros << arquivo + kSufixoTroca;
  } else {
    for (const QString& nome : dados.Nomes())
      if (nome.endsWith(kSufixoTroca)) registros << nome;
    registros.sort();
  }
  std::vector<Troca> trocas;
  for (const QString& nome : registros) {
    const QString anterior = nome.chopped(kSufixoTroca.size());
    if (!EhBancoDeclaracao(anterior)) continue;
    const QString caminho = Pastas::dados() + u'/' + nome;
    // Read as the plain file of one name it must be: anything else under the name is no record, and
    // neither is another user's file, which is left as it is (the start tells it: TrocasAlheias).
    AberturaSegura::Abertura registro = AberturaSegura::Abre(caminho, O_RDONLY);
    if (!registro.aberto()) continue;
    if (struct stat info {}; ::fstat(registro.arquivo.fd(), &info) != 0 || !Confianca::DoUsuario(info)) continue;
    char lido[128];
    const ssize_t n = ::read(registro.arquivo.fd(), lido, sizeof lido);
    registro.arquivo = {};
    const QString novo = n > 0 ? QFile::decodeName(QByteArray(lido, int(n))).trimmed() : QString();
    if (MesmaDeclaracao(anterior, novo))
      trocas.push_back({anterior, novo});
    else
      Durabilidade::RemoveMarca(caminho);
  }
  return trocas;
}

QStringList TrocasAlheias() {
  QStringList alheias;
  const PastaSegura dados(Pastas::dados());
  for (const QString& nome : dados.Nomes()) {
    if (!nome.endsWith(kSufixoTroca) || !EhBancoDeclaracao(nome.chopped(kSufixoTroca.size()))) continue;
    if (const std::optional<struct stat> visto = dados.Estado(nome); visto && !Confianca::DoUsuario(*visto))
      alheias << dados.Caminho(nome);
  }
  alheias.sort();
  return alheias;
}

bool ConcluiTroca(const Troca& troca, const QString& listado, QString* motivo) {
  if (!listado.isEmpty()) {
    const QString outro = listado == troca.anterior ? troca.novo : troca.anterior;
    struct stat estado {};
    // The file under the other name alone (renamed, and the index listing the name before; or the
    // reverse): it takes the listed one, never over anything that stands there.
    if (!Identifica(listado, estado) && Identifica(outro, estado)) {
      if (const AberturaSegura::Abertura obstaculo = AberturaSegura::Confere(Pastas::dados() + u'/' + listado);
          obstaculo.recusado) {
        if (motivo) *motivo = obstaculo.Texto();
        return false;
      }
      if (!MudaNome(outro, listado, motivo)) return false;
    }
  }
  return Durabilidade::RemoveMarca(Registro(troca.anterior), motivo);
}

}  // namespace ArquivosDeclaracao
