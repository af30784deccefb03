#pragma once

#include <QString>

#include "validador/RelatorioImportacao.h"

// The import report of a run: in the shared preview, in batches of about 500 pages that the
// preview's next-pages button continues (preview), or straight to the current printer. Nothing
// when the log is missing or the run has nothing the report tells; a request while a report is
// being shown or printed is ignored.
void ImprimirRelatorioImportacao(bool preview, const QString& caminhoLog, const QString& ni, const QString& nome,
                                 const RelatorioImportacao::Totais& totais);
// The report of the last run of the import wizard (SessaoImportacao), in the preview.
void ImprimirRelatorioDaImportacao();
