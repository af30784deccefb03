#include "nucleo/colecoes/MudancaNomeBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

const QString kSufixoTroca = QStringLiteral(".renomeando");

QString Caminho(const QString& arquivo) { return Pastas::dados() + u'/' + arquivo; }

QString Registro(const QString& anterior) { return Caminho(anterior + kSufixoTroca); }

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

// Two names of one declarant's declarations of one year: a number's change keeps its kind, its root
// (a company's first eight digits) and the year.
bool MesmaDeclaracao(const QString& a, const QString& b) {
  const std::optional<ArquivosDeclaracao::Chave> ca = ArquivosDeclaracao::LeNomeBanco(a);
  const std::optional<ArquivosDeclaracao::Chave> cb = ArquivosDeclaracao::LeNomeBanco(b);
  if (!ca || !cb || a == b) return false;
  return ca->numero.size() == cb->numero.size() && ca->ano == cb->ano &&
         (ca->numero.size() == 11 || ca->numero.left(8) == cb->numero.left(8));
}

}  // namespace

MudancaNomeBanco::MudancaNomeBanco(Indice indice) : m_indice(std::move(indice)) {}

bool MudancaNomeBanco::AntesDaConfirmacao(const QString& anterior, const QString& novo) {
  const QString de = Caminho(anterior);
  m_indice.solta(de);
  if (bd::Conexao::arquivoEmUso(de)) throw EColecaoError(Mensagens::kArquivoEmUso, anterior);
  const auto nomeDado = [] {
    ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::NomeNovo);
    return true;
  };
  // Left by a change to this number that stopped before the index kept it: the name is there.
  if (MesmoArquivo(anterior, novo)) return nomeDado();
  const auto recusa = [&](const QString& motivo) {
    AvisaFalhaBanco(EFalhaBanco(FechaFrase(QStringLiteral("O banco de dados da declaração (%1) não pôde receber o nome "
                                                          "do novo número (%2): %3")
                                               .arg(anterior, novo, motivo)),
                                EFalhaBanco::Lado::Nenhum, false));
    return false;
  };
  // A plain file of that name is kept aside; anything else there (a link, a folder, a pipe, another
  // name of some file) is told with what to do about it.
  if (const AberturaSegura::Abertura obstaculo = AberturaSegura::Confere(Caminho(novo)); obstaculo.recusado)
    return recusa(obstaculo.Texto());
  QString motivo;
  ArquivosDeclaracao::PoeDeLado(novo, &motivo);
  if (!motivo.isEmpty())
    return recusa(QStringLiteral("o arquivo %1 que já tinha esse nome não pôde ser posto de lado: %2").arg(novo, motivo));
  if (Liga(anterior, novo, &motivo)) return nomeDado();
  // A disk that cannot give a file two names (a pen drive, some network shares): the file is renamed,
  // the change recorded first so that a stop is settled as the index decides.
  qInfo("Tolv 2014: %s não recebeu o nome %s como segundo nome (%s): renomeado", qUtf8Printable(anterior),
        qUtf8Printable(novo), qUtf8Printable(motivo));
  const Troca troca{anterior, novo};
  if (!RegistraTroca(troca, &motivo)) return recusa(motivo);
  ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::RegistroNome);
  if (MudaNome(anterior, novo, &motivo)) return nomeDado();
  QString resto;
  if (!ConcluiTroca(troca, anterior, &resto))
    qWarning("Tolv 2014: o registro da troca de nome de %s ficou: %s", qUtf8Printable(anterior), qUtf8Printable(resto));
  return recusa(motivo);
}

bool MudancaNomeBanco::DepoisDaConfirmacao(const QString& anterior) {
  ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::NomeDecidido);
  return Acerta(anterior);
}

bool MudancaNomeBanco::Acerta(const QString& arquivo) {
  bool acertados = true;
  for (const Troca& troca : TrocasRegistradas(arquivo)) {
    bool lido = false;
    QStringList listados = m_indice.listados({troca.anterior, troca.novo}, &lido);
    // Nothing is known of the index's decision.
    if (!lido) {
      acertados = false;
      continue;
    }
    // A change never leaves both listed (a number another row lists is refused): a record that
    // stayed after its change was settled, the files left as they are.
    if (listados.size() > 1) listados.clear();
    for (const QString& nome : {troca.anterior, troca.novo}) m_indice.solta(Caminho(nome));
    QString motivo;
    if (bd::Conexao::arquivoEmUso(Caminho(troca.anterior)) || bd::Conexao::arquivoEmUso(Caminho(troca.novo))) {
      acertados = false;
    } else if (!ConcluiTroca(troca, listados.value(0), &motivo)) {
      acertados = false;
      qWarning("Tolv 2014: a troca de nome de %s para %s não foi concluída: %s", qUtf8Printable(troca.anterior),
               qUtf8Printable(troca.novo), qUtf8Printable(motivo));
    }
  }
  std::vector<QStringList> grupos;
  if (!arquivo.isEmpty()) {
    const QStringList outros = OutrosNomes(arquivo);
    if (!outros.isEmpty()) grupos.push_back(QStringList{arquivo} + outros);
  } else {
    QStringList vistos;
    for (const QString& nome : ArquivosDeclaracao::Lista()) {
      if (vistos.contains(nome)) continue;
      const QStringList outros = OutrosNomes(nome);
      if (outros.isEmpty()) continue;
      grupos.push_back(QStringList{nome} + outros);
      vistos += grupos.back();
    }
  }
  for (const QStringList& grupo : grupos) {
    const QStringList listados = m_indice.listados(grupo, nullptr);
    // A file the index lists under none of its names is left for the user to adopt.
    if (listados.isEmpty()) continue;
    for (const QString& nome : grupo) {
      if (listados.contains(nome)) continue;
      m_indice.solta(Caminho(nome));
      QString motivo;
      if (bd::Conexao::arquivoEmUso(Caminho(nome))) {
        acertados = false;
      } else if (!RemoveNome(nome, &motivo)) {
        acertados = false;
        qWarning("Tolv 2014: o nome %s do banco %s não foi removido: %s", qUtf8Printable(nome),
                 qUtf8Printable(listados.first()), qUtf8Printable(motivo));
      }
    }
  }
  return acertados;
}

MudancaNomeBanco::Renomeacao MudancaNomeBanco::Renomeia(const QString& anterior, const QString& novo) {
  if (anterior.isEmpty() || novo.isEmpty() || anterior.compare(novo, Qt::CaseInsensitive) == 0) return Renomeacao::Feita;
  const QString de = Caminho(anterior);
  const PastaSegura dados(Pastas::dados());
  if (!dados.Existe(anterior)) return dados.Existe(novo) ? Renomeacao::Feita : Renomeacao::Ausente;
  // The change made the new name beside the old one and could not remove the old: the file is
  // already under the new name.
  if (MesmoArquivo(anterior, novo) && !bd::Conexao::arquivoEmUso(de) && RemoveNome(anterior)) return Renomeacao::Feita;
  if (dados.Existe(novo)) return Renomeacao::NovoOcupado;
  if (bd::Conexao::arquivoEmUso(de) || !Durabilidade::Renomeia(dados, anterior, dados, novo)) return Renomeacao::Recusada;
  return Renomeacao::Feita;
}

bool MudancaNomeBanco::MesmoArquivo(const QString& a, const QString& b) {
  struct stat ea {}, eb {};
  return Identifica(a, ea) && Identifica(b, eb) && ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
}

QStringList MudancaNomeBanco::OutrosNomes(const QString& arquivo) {
  struct stat estado {};
  // One name is the usual case, told by the file itself without reading the folder.
  if (!Identifica(arquivo, estado) || estado.st_nlink < 2) return {};
  QStringList outros;
  for (const QString& nome : ArquivosDeclaracao::Lista()) {
    struct stat outro {};
    if (nome != arquivo && Identifica(nome, outro) && outro.st_dev == estado.st_dev && outro.st_ino == estado.st_ino)
      outros << nome;
  }
  return outros;
}

bool MudancaNomeBanco::ParDaTroca(const QString& pasta, const QString& nome, const QString& outro) {
  const auto absoluto = [](const QString& c) { return QDir::cleanPath(QFileInfo(c).absoluteFilePath()); };
  return absoluto(pasta) == absoluto(Pastas::dados()) && MesmaDeclaracao(nome, outro);
}

bool MudancaNomeBanco::Liga(const QString& arquivo, const QString& novo, QString* motivo) {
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

bool MudancaNomeBanco::RemoveNome(const QString& arquivo, QString* motivo) {
  return Durabilidade::RemoveMarca(Caminho(arquivo), motivo);
}

bool MudancaNomeBanco::RegistraTroca(const Troca& troca, QString* motivo) {
  const QString caminho = Registro(troca.anterior);
  const auto falha = [&](const QString& razao) {
    if (motivo) *motivo = QStringLiteral("o registro da troca de nome (%1) não pôde ser gravado: %2").arg(caminho, razao);
    return false;
  };
  const PastaSegura dados(Pastas::dados());
  // Another user's file under the name is never removed nor written: the change waits for it to go.
  // One of the user's own is a change not yet settled, never taken for this one.
  if (const std::optional<struct stat> visto = dados.Estado(troca.anterior + kSufixoTroca)) {
    if (!Confianca::DoUsuario(*visto))
      return falha(QStringLiteral("existe com esse nome um arquivo do usuário %1, que não é um registro seu. Peça a ele ou "
                                  "a um administrador que o exclua e tente novamente")
                       .arg(Confianca::NomeUsuario(visto->st_uid)));
    if (S_ISREG(visto->st_mode) || S_ISLNK(visto->st_mode)) return falha(ErroSistema::Motivo(EEXIST));
  }
  // Written whole under a name of its own and put in place, then the folder on the disk: a record
  // that counts holds the whole new name.
  GravacaoSegura registro(caminho);
  const QByteArray conteudo = QFile::encodeName(troca.novo) + '\n';
  if (!registro.Abre()) return falha(registro.Erro());
  // A write that fails is told by the confirmation, which leaves nothing under the name.
  registro.Arquivo().write(conteudo);
  if (!registro.Confirma()) return falha(registro.Erro());
  QString razao;
  if (Durabilidade::SincronizaPasta(dados, &razao)) return true;
  // Nothing was renamed: the record goes with what it would have stood for.
  Durabilidade::RemoveMarca(caminho);
  return falha(razao);
}

bool MudancaNomeBanco::MudaNome(const QString& de, const QString& para, QString* motivo) {
  return Durabilidade::Substitui(Caminho(de), Caminho(para), motivo);
}

std::vector<MudancaNomeBanco::Troca> MudancaNomeBanco::TrocasRegistradas(const QString& arquivo) {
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
    if (!ArquivosDeclaracao::EhBancoDeclaracao(anterior)) continue;
    const QString caminho = Caminho(nome);
    // Read as the plain file of one name it must be: anything else under the name is no record, and
    // neither is another user's file, which is left as it is (the start tells it: TrocasAlheias).
    AberturaSegura::Abertura registro = dados.Abre(nome, O_RDONLY);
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

QStringList MudancaNomeBanco::TrocasAlheias() {
  QStringList alheias;
  const PastaSegura dados(Pastas::dados());
  for (const QString& nome : dados.Nomes()) {
    if (!nome.endsWith(kSufixoTroca) || !ArquivosDeclaracao::EhBancoDeclaracao(nome.chopped(kSufixoTroca.size())))
      continue;
    if (const std::optional<struct stat> visto = dados.Estado(nome); visto && !Confianca::DoUsuario(*visto))
      alheias << dados.Caminho(nome);
  }
  alheias.sort();
  return alheias;
}

bool MudancaNomeBanco::ConcluiTroca(const Troca& troca, const QString& listado, QString* motivo) {
  if (!listado.isEmpty()) {
    const QString outro = listado == troca.anterior ? troca.novo : troca.anterior;
    struct stat estado {};
    // The file under the other name alone (renamed, and the index listing the name before; or the
    // reverse): it takes the listed one, never over anything that stands there.
    if (!Identifica(listado, estado) && Identifica(outro, estado)) {
      if (const AberturaSegura::Abertura obstaculo = AberturaSegura::Confere(Caminho(listado)); obstaculo.recusado) {
        if (motivo) *motivo = obstaculo.Texto();
        return false;
      }
      if (!MudaNome(outro, listado, motivo)) return false;
    }
  }
  return Durabilidade::RemoveMarca(Registro(troca.anterior), motivo);
}
