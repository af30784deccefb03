/*
 * Sends a report, or a range of its prepared pages, to the current or given printer, or to a PDF
 * file when that printer is the PDF one. The file name comes from the installed EscolhaArquivoPdf,
 * by default the save dialog, seeded with a name built from the title. An empty answer means
 * cancelled and returns false without a message. A writing or printing failure shows its error
 * text through falha, which always answers false so it can end an || chain.
 */
#include "controles/ImpressaoRelatorio.h"

#include <QDir>

#include "controles/IServicosPrincipal.h"
#include "controles/TZUQSaveDialogBox.h"
#include "controles/CaixaMensagem.h"
#include "plataforma/gui/ImpressoraRelatorio.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Impressoras.h"

namespace {

QString escolhaPeloDialogo(QWidget* dono, const QString& sugestao) {
  Q_UNUSED(dono);
  TZUQSaveDialogBox* dialogo = TZUQSaveDialogBox::Novo();
  dialogo->SetFilter(QStringLiteral("Documento PDF (*.pdf)"));
  dialogo->SetFilterIndex(1);
  dialogo->SetInitialDir(QDir::homePath());
  dialogo->SetFileName(sugestao);
  // A cancelled dialog yields an empty name, which the callers read as cancelled.
  if (!dialogo->Execute()) return {};
  QString arquivo = dialogo->FileName();
  // The extension is added unless present in any case: "Resumo" becomes "Resumo.pdf", while
  // "a.PDF" stays as it is.
  if (!arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".pdf");
  return arquivo;
}

EscolhaArquivoPdf& escolhaInstalada() {
  static EscolhaArquivoPdf escolha = escolhaPeloDialogo;
  return escolha;
}

QString sugestaoDe(const QString& titulo) {
  QString nome = titulo.isEmpty() ? QStringLiteral("Relatorio") : titulo;
  // Each of these nine characters becomes an underscore: a title "1/2" suggests "1_2.pdf".
  for (const QChar c : QStringLiteral("/\\:*?\"<>|")) nome.replace(c, u'_');
  return nome + QStringLiteral(".pdf");
}

bool falha(const QString& erro) {
  ExibeMensagem(QStringLiteral("Não foi possível imprimir o relatório.\r") + erro, TipoMensagem::Erro);
  return false;
}

}  // namespace

EscolhaArquivoPdf DefineEscolhaArquivoPdf(EscolhaArquivoPdf escolha) {
  EscolhaArquivoPdf anterior = std::move(escolhaInstalada());
  // An empty function restores the save dialog, so the installed one is never empty.
  escolhaInstalada() = escolha ? std::move(escolha) : EscolhaArquivoPdf(escolhaPeloDialogo);
  return anterior;
}

bool ImprimeRelatorio(relatorio::Relatorio& relatorio, QWidget* dono) {
  // Without an owner, JanelaDona supplies one.
  if (!dono) dono = JanelaDona();
  const QString impressora = ImpressoraAtual();
  QString erro;
  if (impressora == kImpressoraPdf) {
    const QString arquivo = escolhaInstalada()(dono, sugestaoDe(relatorio.tituloDocumento()));
    if (arquivo.isEmpty()) return false;
    // Success ends the expression; on failure falha shows erro and yields false.
    return relatorio::EscrevePdf(relatorio, arquivo, &erro) || falha(erro);
  }
  return ImprimeNaImpressora(relatorio, impressora, &erro) || falha(erro);
}

bool ImprimePaginas(const relatorio::PaginasRelatorio& paginas, int de, int ate, const QString& titulo, QWidget* dono,
                    const QString& impressora) {
  // Refused before a file is asked for.
  if (paginas.incompletas()) return falha(relatorio::kPaginasIncompletas);
  if (!dono) dono = JanelaDona();
  // An empty printer name means the current printer.
  const QString nome = impressora.isEmpty() ? ImpressoraAtual() : impressora;
  QString erro;
  if (nome == kImpressoraPdf) {
    const QString arquivo = escolhaInstalada()(dono, sugestaoDe(titulo));
    if (arquivo.isEmpty()) return false;
    return relatorio::GravaPdf(paginas, de, ate, arquivo, titulo, &erro) || falha(erro);
  }
  return ImprimePaginasNaImpressora(paginas, de, ate, nome, titulo, &erro) || falha(erro);
}
