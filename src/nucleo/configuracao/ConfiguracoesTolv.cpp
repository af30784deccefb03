/*
 * Maps each setting to a section and key of the settings file through TArquivoIni, which opens the
 * file on every call, so nothing is cached here and each getter sees the latest write. Flags come
 * in two styles: some use LeBooleano, while the backup and warning flags are read as text and
 * written as "1"/"0", which gives them different reading rules. Search histories keep up to
 * kTamanhoHistorico values in keys Item0 onwards, are read skipping empty keys and are rewritten
 * whole.
 */
#include "nucleo/configuracao/ConfiguracoesTolv.h"

#include <QDir>

#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/configuracao/TArquivoIni.h"

namespace ConfiguracoesTolv {

namespace {

// Section names are shared by each getter and its setter, so both always address the same section.
const QString kGeral = QStringLiteral("Geral");
const QString kAnalisador = QStringLiteral("Analisador");
const QString kCopia = QStringLiteral("Copia de Seguranca");
const QString kVerificacao = QStringLiteral("Verificacao de Pendencia");
const QString kImportacao = QStringLiteral("Importacao");
const QString kAssistG = QStringLiteral("AssistG");
const QString kGeracao = QStringLiteral("Geracao");

// The text form that CopiaAutomatica and ExibirAvisos compare against, so what the setters write
// reads back as the same value.
QString umZero(bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); }

// Only the backup wizard gets a default folder; for restore an unset key reads empty. Trailing
// separators are stripped from stored values too, so "C:/Copias/" comes back as "C:/Copias".
QString pastaCopia(const QString& chave, AssistenteCopia a) {
  const QString padrao = a == AssistenteCopia::Copia ? DiretorioPrograma() + QStringLiteral("/CopSeg") : QString();
  return RemoveBarraFinal(TArquivoIni::LeString(kCopia, chave, padrao));
}

QString arquivoCopia(const QString& chave, AssistenteCopia a) {
  return TArquivoIni::LeString(kCopia, chave, a == AssistenteCopia::Copia ? QStringLiteral("CopSeg.cmp") : QString());
}

QString chaveItem(int i) { return QStringLiteral("Item%1").arg(i); }

}  // namespace

bool JahMostrou() { return TArquivoIni::LeBooleano(kGeral, QStringLiteral("JahMostrou"), false); }
bool GravaJahMostrou(bool valor) { return TArquivoIni::GravaBooleano(kGeral, QStringLiteral("JahMostrou"), valor); }

bool AnalisadorHabilitado() { return TArquivoIni::LeBooleano(kAnalisador, QStringLiteral("exibe"), false); }
bool GravaAnalisadorHabilitado(bool valor) {
  return TArquivoIni::GravaBooleano(kAnalisador, QStringLiteral("exibe"), valor);
}

// Compared as text, not through LeBooleano: a missing key reads "1" and is on, while a stored "2"
// or "sim" reads as off.
bool CopiaAutomatica() {
  return TArquivoIni::LeString(kCopia, QStringLiteral("automatica"), QStringLiteral("1")) == QLatin1String("1");
}
bool GravaCopiaAutomatica(bool valor) {
  return TArquivoIni::GravaString(kCopia, QStringLiteral("automatica"), umZero(valor));
}

QString DirCsDefault(AssistenteCopia a) { return pastaCopia(QStringLiteral("DirCsDefault"), a); }
QString DirCsUltimo(AssistenteCopia a) { return pastaCopia(QStringLiteral("DirCsUltimo"), a); }
QString ArqCsDefault(AssistenteCopia a) { return arquivoCopia(QStringLiteral("ArqCsDefault"), a); }
QString ArqCsUltimo(AssistenteCopia a) { return arquivoCopia(QStringLiteral("ArqCsUltimo"), a); }
bool GravaDirCsDefault(const QString& pasta) {
  return TArquivoIni::GravaString(kCopia, QStringLiteral("DirCsDefault"), pasta);
}
bool GravaDirCsUltimo(const QString& pasta) {
  return TArquivoIni::GravaString(kCopia, QStringLiteral("DirCsUltimo"), pasta);
}
bool GravaArqCsDefault(const QString& nome) {
  return TArquivoIni::GravaString(kCopia, QStringLiteral("ArqCsDefault"), nome);
}
bool GravaArqCsUltimo(const QString& nome) {
  return TArquivoIni::GravaString(kCopia, QStringLiteral("ArqCsUltimo"), nome);
}

// The opposite rule to CopiaAutomatica: only a stored "0" turns the warnings off; a missing key or
// any other text leaves them on.
bool ExibirAvisos() {
  return TArquivoIni::LeString(kVerificacao, QStringLiteral("exibirAvisos"), QStringLiteral("1")) != QLatin1String("0");
}
bool GravaExibirAvisos(bool valor) {
  return TArquivoIni::GravaString(kVerificacao, QStringLiteral("exibirAvisos"), umZero(valor));
}

int MascaraImportacao() { return TArquivoIni::LeInteiro(kImportacao, QStringLiteral("Mascara"), 0); }
bool GravaMascaraImportacao(int mascara) {
  return TArquivoIni::GravaInteiro(kImportacao, QStringLiteral("Mascara"), mascara);
}
QString DiretorioImportacao() {
  return TArquivoIni::LeString(kImportacao, QStringLiteral("Diretorio"), DiretorioPrograma());
}
bool GravaDiretorioImportacao(const QString& pasta) {
  return TArquivoIni::GravaString(kImportacao, QStringLiteral("Diretorio"), pasta);
}
bool GravaArqImporta(const QString& arquivo) {
  return TArquivoIni::GravaString(kImportacao, QStringLiteral("ArqImporta"), arquivo);
}
// Trimmed so stray spaces in the file do not reach the path; QDir::filePath keeps an absolute
// configured path as it stands and joins a relative one to the program folder.
QString BibliotecaCompressao() {
  const QString configurada =
      TArquivoIni::LeString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), QStringLiteral("vevivav10.dll"))
          .trimmed();
  return QDir(DiretorioPrograma()).filePath(configurada);
}

QString UnidadeGravacao() { return TArquivoIni::LeString(kAssistG, QStringLiteral("unidade"), QStringLiteral("x")); }
bool GravaUnidadeGravacao(const QString& unidade) {
  return TArquivoIni::GravaString(kAssistG, QStringLiteral("unidade"), unidade);
}
QString DiretorioGravacao() {
  return TArquivoIni::LeString(kAssistG, QStringLiteral("diretorio"), QStringLiteral("x"));
}
bool GravaDiretorioGravacao(const QString& pasta) {
  return TArquivoIni::GravaString(kAssistG, QStringLiteral("diretorio"), pasta);
}
QString DiscoGeracao() { return TArquivoIni::LeString(kGeracao, QStringLiteral("Disco"), QStringLiteral("c")); }
bool GravaDiscoGeracao(const QString& disco) {
  return TArquivoIni::GravaString(kGeracao, QStringLiteral("Disco"), disco);
}

// Unlike BibliotecaCompressao there is no default: an unset key answers empty instead of a path to
// the program folder itself. cleanPath folds "..", so "../lib/a.dll" resolves against the folder
// above the program's.
QString BibliotecaAssinatura() {
  const QString valor = TArquivoIni::LeString(QStringLiteral("Recibo"), QStringLiteral("BibliotecaAssinatura")).trimmed();
  if (valor.isEmpty()) return {};
  return QDir::cleanPath(QDir(DiretorioPrograma()).absoluteFilePath(valor));
}

// Empty keys are skipped, so with Item3 empty the later items move up one place; the result can
// hold fewer than ten values, in key order.
QStringList HistoricoPesquisa(const QString& secao) {
  QStringList r;
  for (int i = 0; i < kTamanhoHistorico; ++i) {
    const QString v = TArquivoIni::LeString(secao, chaveItem(i));
    if (!v.isEmpty()) r << v;
  }
  return r;
}

// Only the first ten non-empty values are kept; all ten keys are then written so items left from a
// longer old history are emptied.
bool GravaHistoricoPesquisa(const QString& secao, const QStringList& valores) {
  QStringList guardar;
  for (const QString& v : valores)
    if (!v.isEmpty() && guardar.size() < kTamanhoHistorico) guardar << v;
  bool ok = true;
  // The write comes before "&& ok" so a failed key does not stop the later ones from being
  // written; ok still ends false.
  for (int i = 0; i < kTamanhoHistorico; ++i)
    ok = TArquivoIni::GravaString(secao, chaveItem(i), i < guardar.size() ? guardar[i] : QString()) && ok;
  return ok;
}

QStringList AcrescentaHistoricoPesquisa(const QString& secao, const QString& valor) {
  return AcrescentaHistoricoPesquisa(secao, QStringList{valor});
}

// Worked example: history [a,b,c], values [b,d] gives [b,a,c] after b and [d,b,a,c] after d. Each
// value is trimmed and the list is cut to ten after each step. The file is written only when the
// list changed, so re-entering the top value costs no write, and the list is answered even if the
// write failed.
QStringList AcrescentaHistoricoPesquisa(const QString& secao, const QStringList& valores) {
  const QStringList lida = HistoricoPesquisa(secao);
  QStringList lista = lida;
  for (const QString& valor : valores) {
    const QString texto = valor.trimmed();
    if (texto.isEmpty()) continue;
    lista.removeAll(texto);
    lista.prepend(texto);
    lista = lista.mid(0, kTamanhoHistorico);
  }
  if (lista != lida) GravaHistoricoPesquisa(secao, lista);
  return lista;
}

}  // namespace ConfiguracoesTolv
