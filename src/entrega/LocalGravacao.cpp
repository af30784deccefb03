/*
 * Checks a typed folder for writing a declaration file against the drives of this machine. The
 * checks go through the drive list of Unidades and answer with texts shown to the user, empty
 * meaning accepted.
 */
#include "entrega/LocalGravacao.h"

#include <QDir>
#include <QFileInfo>

#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace LocalGravacao {

namespace {

const QString kCaminhoInvalido = QStringLiteral("O caminho selecionado não é válido");
const QString kMensagemCD = QStringLiteral(
    "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente no disco rígido.");

std::optional<Unidade> UnidadeAbsoluta(const QString& pasta) {
  // A relative path names no drive, so the drive list is not consulted.
  return QDir::isAbsolutePath(pasta) ? UnidadeDoCaminho(pasta) : std::nullopt;
}

}  // namespace

QString PastaDigitada(const QString& texto) {
  QString pasta = texto.trimmed();
  // "~" gives the home folder and "~/x" gives home plus "/x"; "~user" is left as typed.
  if (pasta == u"~" || pasta.startsWith(QStringLiteral("~/"))) pasta = QDir::homePath() + pasta.mid(1);
  return pasta;
}

UnidadeEscolhida UnidadeDigitada(const QString& pasta) {
  UnidadeEscolhida escolhida;
  // An empty text gives no drive and no refusal.
  if (pasta.isEmpty()) return escolhida;
  escolhida.unidade = UnidadeAbsoluta(pasta);
  if (!escolhida.unidade)
    escolhida.recusa = QStringLiteral("Unidade selecionada não existe.");
  else if (escolhida.unidade->tipo == TipoUnidade::CD)
    escolhida.recusa = kMensagemCD;
  return escolhida;
}

QString ValidaPasta(const QString& pastaDigitada) {
  if (pastaDigitada.isEmpty()) return QStringLiteral("O nome completo do arquivo deverá ser especificado.");
  // The trailing slash is removed except from a one-character path such as "/".
  const QString pasta = pastaDigitada.size() > 1 ? RemoveBarraFinal(pastaDigitada) : pastaDigitada;
  const auto unidade = UnidadeAbsoluta(pasta);
  // The drive must also be one of the listed roots, not only one that the path resolves to.
  if (!unidade || !UnidadesDisponiveis().contains(unidade->raiz)) return QStringLiteral("A unidade selecionada não existe.");
  // The syntax is held before anything is made: a refused path leaves no folder behind.
  if (pasta.contains(QStringLiteral("//")) || QDir::cleanPath(pasta) != pasta) return kCaminhoInvalido;
  if (!unidade->pronta) {
    if (unidade->tipo == TipoUnidade::Removivel || unidade->tipo == TipoUnidade::Disquete)
      return QStringLiteral("Mídia não está pronta para gravação.");
    if (unidade->tipo == TipoUnidade::CD) return kMensagemCD;
    return QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") + pasta.toUpper();
  }
  // mkpath also makes every missing parent. If it reports success but the path is still not a
  // folder, the separate not-created message follows.
  if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta)) return kCaminhoInvalido;
  if (!QFileInfo(pasta).isDir()) return TErro::TextoMensagem(Mensagens::kDiretorioNaoCriado);
  return {};
}

QStringList UnidadesDisponiveis() {
  QStringList raizes;
  for (const Unidade& u : Unidades().lista()) raizes << u.raiz;
  return raizes;
}

bool Disquete(const QString& raiz) {
  const auto u = UnidadeDoCaminho(raiz);
  // A diskette must be named by its exact root, while any path on a fixed drive counts as a hard
  // disk.
  return u && u->tipo == TipoUnidade::Disquete && u->raiz == raiz;
}

bool DiscoRigido(const QString& raiz) {
  const auto u = UnidadeDoCaminho(raiz);
  return u && u->tipo == TipoUnidade::Fixa;
}

QString PastaInicial(const QString& pastaDigitada, const QString& padrao) {
  // The default is used when the typed folder is empty, relative, or not an existing folder.
  return !pastaDigitada.isEmpty() && QDir::isAbsolutePath(pastaDigitada) && QFileInfo(pastaDigitada).isDir()
             ? pastaDigitada
             : padrao;
}

}  // namespace LocalGravacao
