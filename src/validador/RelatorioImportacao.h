#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class TArquivoDados;

// What the import report and the wizard's summary say about a run, without any window: the
// counters with their captions, the text of how the run ended, the declarant's line, and the
// findings of the log read back into their columns.
namespace RelatorioImportacao {

// The numbers the report prints, in the order of its summary.
struct Totais {
  int operadoras = 0;
  int titularesDependentesAdicionados = 0;
  int titularesDependentesRejeitados = 0;
  int fundos = 0;
  int processosTrabalho = 0;
  int processosFederal = 0;
  int processosEstadual = 0;
  int rraDeclarante = 0;
  int rraProcesso = 0;
  int remessas = 0;
  int adicionados = 0;
  int substituidos = 0;
  int consolidados = 0;
  int beneficiariosRejeitados = 0;
  int registrosRejeitados = 0;
  int erros = 0;
  int avisos = 0;
  int situacao = 0;
  // Accumulated income was in the database before the import and is in the file too.
  bool rraDuplicado = false;
  // Nothing of the file stayed in the database (the run failed or stopped before, or its work was
  // undone).
  bool nadaGravado = false;
  // The import stopped or failed into a declaration that existed, which keeps what it stored.
  bool gravacaoInterrompida = false;
  // What the file gives of the header (CabecalhoDoArquivo) is in that declaration.
  bool cabecalhoGravado = false;
  // Stopped by the system's request to end, which the run ends as it ends a failure.
  bool terminado = false;
  // The declarant is a person (else a company): what the file's header gives differs.
  bool pessoaFisica = false;
  // It stored every line, then could not rebuild the declaration's summaries.
  bool resumosNaoRefeitos = false;
  // Why the findings log is not whole (it could not be created or written); empty when it is.
  QString falhaLog;
};
Totais TotaisDe(const TArquivoDados& dados);

struct Contador {
  QString legenda;
  int valor = 0;
};
// The seventeen counters of the report's summary, with the report's captions.
std::vector<Contador> ContadoresRelatorio(const Totais& t);
// The same numbers as the wizard's last page shows them, with its captions.
std::vector<Contador> ContadoresAssistente(const Totais& t);

// How the run ended (situation 0 to 5), with the line on duplicated accumulated income when it
// applies; empty for a complete run without it.
QString TextoSituacao(int situacao, bool rraDuplicado);
// The same, with what the run left in the database when it did not end whole: that no line of the
// file was imported, or how many beneficiary lines a stopped import stored.
QString TextoSituacao(const Totais& t);
// What the run left in the database when it did not end whole; empty otherwise. A stop or a
// failure into a declaration that existed says what this run stored there (TextoGuardado).
QString TextoGravacao(const Totais& t);
// Into a declaration that existed, stopped or failed: what this run stored there, the header's data
// the file gives and its beneficiary lines, and that the lines the declaration held stay.
QString TextoGuardado(const Totais& t);
// What of the header of a file is stored into a declaration that exists, in the user's words: all
// of it but the indicators, which the declaration keeps; of a person's or of a company's.
QString CabecalhoDoArquivo(bool pessoaFisica);
// What the wizard's summary says of how the run ended: a stop with its reason and what it left, or
// what a run that did not end whole left; empty for a complete run.
QString TextoResumo(const Totais& t);
// The report's opening text: which lines were imported; empty when the run found no error and no
// warning, there being no line to list or to correct. A log that is not whole is said to be so,
// with why, in its place: its lines are not the list of the findings.
QString TextoExplicacao(const Totais& t);
// The report is bold for the stop at 5,000 errors only.
bool SituacaoEmNegrito(int situacao);
// The footer's declarant: "CPF: " or "CNPJ: ", the formatted number and the name.
QString TextoDeclarante(const QString& ni, const QString& nome);
// Whether the report has anything to show (a finding or a counter that the summary must tell).
bool TemConteudo(const Totais& t);

// One finding of the log as the report prints it.
struct Achado {
  int64_t linha = 0;
  QString registro;
  QString campo;
  QString valor;
  QString tipo;  // "Erro" or "Aviso"
  QString mensagem;
};
// Reads one line of the log by the anchors its writer puts in it (" Registro: ", " Campo: ",
// "Valor: " and the last "Aviso: " or " Erro: "), so that a value or a record holding ":" stays in
// its column. A line without them goes whole to the message, with the kind of the line before.
Achado InterpretaLinha(const QString& linha, const QString& tipoAnterior = {});

}  // namespace RelatorioImportacao
