/*
 * Turns the counters and flags of a finished import run into the texts of the import report and
 * the wizard's summary. TotaisDe reads TArquivoDados once and derives every flag. All the other
 * functions read only the resulting Totais, so they can be called in any order and more than once.
 * TextoSituacao(Totais) joins the ending's own sentence with TextoGravacao, which for a stop or
 * failure into an existing declaration hands over to TextoGuardado and CabecalhoDoArquivo.
 * TextoResumo and TextoExplicacao choose among the same pieces for the wizard and the report's
 * opening. InterpretaLinha splits one log line back into its columns by fixed anchors.
 */
#include "validador/RelatorioImportacao.h"

#include <algorithm>

#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "validador/TArquivoDados.h"

namespace RelatorioImportacao {

namespace {

// A log field equal to this exact text is printed empty. SemMarca does this, and its callers trim
// the field first so that surrounding spaces do not hide the match.
const QString kSemValor = QStringLiteral("XXXXX");
// Starts in lower case because situations 4 and 5 append it after "... e ". Situation 3 has its
// own capitalised copy of the same sentence.
const QString kPlanoSaude = QStringLiteral(
    "para esse declarante já consta na base informações de pagamentos à plano de saúde. Portanto esses dados não "
    "foram importados. Caso queira alterar essas informações, proceda a sua exclusão na base e importe novamente.");

QString SemMarca(const QString& texto) { return texto == kSemValor ? QString() : texto; }

// The user's stop or the one at 5,000 errors, with health-plan data kept or not.
bool Parada(int situacao) { return situacao == 1 || situacao == 2 || situacao == 4 || situacao == 5; }

}  // namespace

// Some totals are sums: 3 holders plus 2 dependants added give titularesDependentesAdicionados 5.
// The derived flags are all false when nadaGravado is set, and gravacaoInterrompida is also false
// when resumosNaoRefeitos is set, so at most one of those two texts ever applies.
Totais TotaisDe(const TArquivoDados& dados) {
  const TArquivoDados::Contadores& c = dados.Contagem;
  Totais t;
  t.operadoras = c.Operadoras;
  t.titularesDependentesAdicionados = c.TitularesAdicionados + c.DependentesAdicionados;
  t.titularesDependentesRejeitados = c.TitularesRejeitados + c.DependentesRejeitados;
  t.fundos = c.Fundos;
  t.processosTrabalho = c.ProcessosTrabalho;
  t.processosFederal = c.ProcessosFederal;
  t.processosEstadual = c.ProcessosEstadual;
  t.rraDeclarante = c.RraDeclarante;
  t.rraProcesso = c.RraProcesso;
  t.remessas = c.Remessas;
  t.adicionados = c.BeneficiariosAdicionados;
  t.substituidos = c.BeneficiariosSubstituidos;
  t.consolidados = c.BeneficiariosConsolidados;
  t.beneficiariosRejeitados = c.BeneficiariosRejeitados;
  t.registrosRejeitados = c.RegistrosRejeitados;
  t.erros = c.Erros;
  t.avisos = c.Avisos;
  t.situacao = dados.SituacaoImportacao();
  t.nadaGravado = dados.NadaGravado;
  t.rraDuplicado = dados.RraNaBase && dados.ExisteRra && !t.nadaGravado;
  t.resumosNaoRefeitos = !dados.NadaGravado && dados.ResumosNaoRefeitos;
  t.gravacaoInterrompida = !dados.NadaGravado && (dados.Interrompido || dados.Falhou) && !t.resumosNaoRefeitos;
  t.cabecalhoGravado = !dados.NadaGravado && dados.CabecalhoGravado;
  t.terminado = dados.Terminado;
  // Only TipoDeclarante 1 counts as a person; any other value is treated as a company.
  t.pessoaFisica = dados.TipoDeclarante == 1;
  t.falhaLog = dados.ErroLog();
  return t;
}

std::vector<Contador> ContadoresRelatorio(const Totais& t) {
  return {
      {QStringLiteral("Operadoras de plano de saúde empresarial:"), t.operadoras},
      {QStringLiteral("Titulares/dependentes adicionados:"), t.titularesDependentesAdicionados},
      {QStringLiteral("Titulares/dependentes rejeitados"), t.titularesDependentesRejeitados},
      {QStringLiteral("Fundos ou clubes de investimento:"), t.fundos},
      {QStringLiteral("Processos da justiça do trabalho: "), t.processosTrabalho},
      {QStringLiteral("Processos da justiça federal: "), t.processosFederal},
      {QStringLiteral("Processos da justiça estadual e do Distrito Federal: "), t.processosEstadual},
      {QStringLiteral("Rendimentos recebidos acumuladamente declarante:"), t.rraDeclarante},
      {QStringLiteral("Rendimentos recebidos acumuladamente processo:"), t.rraProcesso},
      {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:"), t.remessas},
      {QStringLiteral("Beneficiário(s) adicionado(s): "), t.adicionados},
      {QStringLiteral("Beneficiário(s) substituído(s): "), t.substituidos},
      {QStringLiteral("Beneficiário(s) consolidado(s): "), t.consolidados},
      {QStringLiteral("Beneficiário(s) rejeitado(s) :"), t.beneficiariosRejeitados},
      {QStringLiteral("Registro(s) rejeitado(s) :"), t.registrosRejeitados},
      {QStringLiteral("Quantidade de erro(s): "), t.erros},
      {QStringLiteral("Quantidade de aviso(s): "), t.avisos},
  };
}

// Holds the same seventeen values as ContadoresRelatorio, only reordered (beneficiaries first) and
// with the wizard's captions. No counter is dropped.
std::vector<Contador> ContadoresAssistente(const Totais& t) {
  return {
      {QStringLiteral("Beneficiários adicionados:"), t.adicionados},
      {QStringLiteral("Beneficiários substituídos:"), t.substituidos},
      {QStringLiteral("Beneficiários consolidados:"), t.consolidados},
      {QStringLiteral("Beneficiários rejeitados:"), t.beneficiariosRejeitados},
      {QStringLiteral("Registros rejeitados:"), t.registrosRejeitados},
      {QStringLiteral("Avisos:"), t.avisos},
      {QStringLiteral("Erros:"), t.erros},
      {QStringLiteral("Fundos ou clubes de investimento:"), t.fundos},
      {QStringLiteral("Processos da justiça do trabalho:"), t.processosTrabalho},
      {QStringLiteral("Processos da justiça federal:"), t.processosFederal},
      {QStringLiteral("Processos da justiça estadual e do Distrito Federal:"), t.processosEstadual},
      {QStringLiteral("Rendimentos recebidos acumuladamente declarante:"), t.rraDeclarante},
      {QStringLiteral("Rendimentos recebidos acumuladamente processo:"), t.rraProcesso},
      {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:"), t.remessas},
      {QStringLiteral("Operadoras de Plano de Saúde Empresarial:"), t.operadoras},
      {QStringLiteral("Titulares/dependentes adicionados:"), t.titularesDependentesAdicionados},
      {QStringLiteral("Titulares/dependentes rejeitados:"), t.titularesDependentesRejeitados},
  };
}

// Situation 0, or any value outside 1 to 5, gives no sentence of its own.
QString TextoSituacao(int situacao, bool rraDuplicado) {
  QString texto;
  switch (situacao) {
    case 1: texto = QStringLiteral("A importação foi cancelada pelo usuário."); break;
    case 2: texto = QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros."); break;
    case 3: texto = QStringLiteral("Para esse declarante já consta na base informações de pagamentos à plano de "
                                   "saúde. Portanto esses dados não foram importados. Caso queira alterar essas "
                                   "informações, proceda a sua exclusão na base e importe novamente.");
      break;
    case 4: texto = QStringLiteral("A importação foi cancelada pelo usuário e ") + kPlanoSaude; break;
    case 5: texto = QStringLiteral("A importação foi interrompida pois atingiu 5.000 erros e ") + kPlanoSaude; break;
    default: break;
  }
  // A user's cancel (1 or 4) never gets the duplicated-RRA line. Situation 2 with rraDuplicado
  // gives two lines joined by a newline; situation 0 with it gives that line alone.
  if (rraDuplicado && situacao != 1 && situacao != 4) {
    if (!texto.isEmpty()) texto += u'\n';
    texto += QStringLiteral("Os registros de Rendimentos Recibos Acumuladamente - RRA, já existente na base foram "
                            "duplicados. Verifique seus dados.");
  }
  return texto;
}

// For a company the middle part is inserted: "...o responsável pelo preenchimento, o responsável
// perante o CNPJ e a indicação...". A person's text goes straight to " e a indicação".
QString CabecalhoDoArquivo(bool pessoaFisica) {
  // A person declarant has no one responsible before a CNPJ.
  return QStringLiteral("o nome, a natureza e a situação especial do declarante, o responsável pelo preenchimento") +
         (pessoaFisica ? QString() : QStringLiteral(", o responsável perante o CNPJ")) +
         QStringLiteral(" e a indicação de original ou retificadora com o número do recibo");
}

QString TextoGuardado(const Totais& t) {
  // Counts the beneficiary lines this run stored. For example, 2 added, 1 replaced and 0
  // consolidated give 3.
  const int linhas = t.adicionados + t.substituidos + t.consolidados;
  // A stop's own text, or the system's, has said that the import stopped; a failure is no stop.
  const QString antes = Parada(t.situacao) || t.terminado ? QStringLiteral("Antes da interrupção, esta importação ")
                                                           : QStringLiteral("Antes da falha, esta importação ");
  // 0 gives "nenhuma linha de beneficiário", 1 gives the singular, and 3 gives "3 linhas de
  // beneficiários".
  const QString quantas = linhas == 0   ? QStringLiteral("nenhuma linha de beneficiário")
                          : linhas == 1 ? QStringLiteral("1 linha de beneficiário")
                                        : QStringLiteral("%1 linhas de beneficiários").arg(linhas);
  QString texto;
  // A stored header takes precedence: the sentence then lists the header parts and the line count,
  // even when the count is zero ("e nenhuma linha de beneficiário").
  if (t.cabecalhoGravado)
    texto = antes + QStringLiteral("gravou na declaração, do cabeçalho do arquivo, ") + CabecalhoDoArquivo(t.pessoaFisica) +
            QStringLiteral(", e ") + quantas + u'.';
  else if (linhas > 0)
    texto = antes + QStringLiteral("gravou na declaração ") + quantas + u'.';
  else
    texto = antes + QStringLiteral("não gravou nada na declaração.");
  // A line it stored may have replaced one the declaration held.
  return texto + (linhas > 0 ? QStringLiteral(" As demais linhas que a declaração já continha permanecem nela.")
                             : QStringLiteral(" As linhas que a declaração já continha permanecem nela."));
}

// The checks run in this order: nothing stored, summaries not rebuilt, then a stop or failure. A
// run that ended whole gets an empty text.
QString TextoGravacao(const Totais& t) {
  if (t.nadaGravado) return QStringLiteral("Nenhuma linha do arquivo foi importada.");
  if (t.resumosNaoRefeitos)
    return QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam ser refeitos. "
                          "Linhas de beneficiários gravadas por esta importação: %1.")
        .arg(t.adicionados + t.substituidos + t.consolidados);
  if (!t.gravacaoInterrompida) return {};
  // Stops 1, 2, 4 and 5 already have their own sentence from TextoSituacao, so only what was
  // stored follows. Otherwise a lead sentence comes first: "interrompida" for the system's request
  // to end, "não foi concluída" for a failure.
  if (Parada(t.situacao)) return TextoGuardado(t);
  return (t.terminado ? QStringLiteral("A importação foi interrompida. ") : QStringLiteral("A importação não foi concluída. ")) +
         TextoGuardado(t);
}

// For example, situation 2 with a stop into an existing declaration gives the 5,000-errors line, a
// newline, then TextoGuardado. An empty part adds no newline.
QString TextoSituacao(const Totais& t) {
  QString texto = TextoSituacao(t.situacao, t.rraDuplicado);
  if (const QString gravacao = TextoGravacao(t); !gravacao.isEmpty()) {
    if (!texto.isEmpty()) texto += u'\n';
    texto += gravacao;
  }
  return texto;
}

// A stop gets the full situation text. A failure or system termination into an existing
// declaration gets only TextoGuardado. Anything else gets TextoGravacao, which is empty for a
// complete run.
QString TextoResumo(const Totais& t) {
  if (Parada(t.situacao)) return TextoSituacao(t);
  // Under the failure's own sentence (or the system's stop's), which has told what happened.
  if (t.gravacaoInterrompida) return TextoGuardado(t);
  return TextoGravacao(t);
}

QString TextoExplicacao(const Totais& t) {
  static const QString kInicio = QStringLiteral(
      "Abaixo estão listadas as linhas do arquivo de importação que apresentaram erros ou avisos. Registros "
      "assinalados com erro não foram importados. ");
  static const QString kFim = QStringLiteral(" Corrija as linhas no arquivo original e execute novamente a importação.");
  // An incomplete log overrides every other case, even a run with zero errors and warnings,
  // because its count cannot be trusted to be whole.
  if (!t.falhaLog.isEmpty())
    return QStringLiteral("A lista abaixo está incompleta: nem todas as linhas do arquivo de importação que "
                          "apresentaram erros ou avisos puderam ser registradas. ") +
           t.falhaLog + QStringLiteral(" Corrija o problema e execute novamente a importação para ver todas elas.");
  // Nothing to list or to correct: a run the user cancelled, or one that failed without findings.
  if (t.erros == 0 && t.avisos == 0) return {};
  // Every text with a list is kInicio, one sentence on what was imported, then kFim. This one is
  // for a run that left nothing in the database.
  if (t.nadaGravado) return kInicio + QStringLiteral("Nenhuma linha do arquivo foi importada.") + kFim;
  // The sentence uses "interrupção" for a stop or system termination and "falha" otherwise,
  // matching the wording of TextoGuardado.
  if (t.gravacaoInterrompida)
    return kInicio +
           (Parada(t.situacao) || t.terminado ? QStringLiteral("A importação foi interrompida: somente as linhas gravadas antes da "
                                                "interrupção foram importadas.")
                               : QStringLiteral("A importação não foi concluída: somente as linhas gravadas antes da "
                                                "falha foram importadas.")) +
           kFim;
  // A run that ended whole: lines that had only a warning were imported too.
  return kInicio +
         QStringLiteral("As demais linhas do arquivo foram importadas, inclusive as que apresentam somente aviso.") +
         kFim;
}

bool SituacaoEmNegrito(int situacao) { return situacao == 2; }

// Only an 11-character number is shown as a CPF. Every other length, including empty, is formatted
// as a CNPJ with the company-name caption.
QString TextoDeclarante(const QString& ni, const QString& nome) {
  if (ni.size() == 11) return QStringLiteral("CPF: ") + TCpf::FormataCpf(ni) + QStringLiteral("   Nome: ") + nome;
  return QStringLiteral("CNPJ: ") + TCnpj::FormataCnpj(ni) + QStringLiteral("   Nome empresarial: ") + nome;
}

// Returns true as soon as one listed value is above zero. A nonzero situation alone is enough,
// even with every counter at zero.
bool TemConteudo(const Totais& t) {
  for (int n : {t.fundos, t.registrosRejeitados, t.erros, t.avisos, t.processosTrabalho, t.substituidos,
                t.beneficiariosRejeitados, t.consolidados, t.adicionados, t.situacao})
    if (n > 0) return true;
  return false;
}

Achado InterpretaLinha(const QString& linha, const QString& tipoAnterior) {
  static const QString kLinha = QStringLiteral("Linha: ");
  static const QString kRegistro = QStringLiteral(" Registro: ");
  static const QString kCampo = QStringLiteral(" Campo: ");
  static const QString kValor = QStringLiteral("Valor: ");
  static const QString kAviso = QStringLiteral("Aviso: ");
  static const QString kErro = QStringLiteral(" Erro: ");
  Achado a;
  a.tipo = tipoAnterior;
  const qsizetype registro = linha.indexOf(kRegistro);
  const qsizetype campo = registro < 0 ? -1 : linha.indexOf(kCampo, registro + kRegistro.size());
  const qsizetype valor = campo < 0 ? -1 : linha.indexOf(kValor, campo + kCampo.size());
  // When "Valor: " is missing, valor is -1 and this offset is meaningless; the check below rejects
  // the line on valor < 0 before the offset is used.
  const qsizetype inicioValor = valor + kValor.size();
  // The kind is the last marker: a value may hold either text, the message follows the marker.
  const qsizetype aviso = linha.lastIndexOf(kAviso);
  const qsizetype erro = linha.lastIndexOf(kErro);
  // The later of the two markers wins. When neither is found, tipo is -1, which is below
  // inicioValor and sends the line to the fallback.
  const qsizetype tipo = std::max(aviso, erro);
  // The fallback keeps the kind of the previous line, so a continuation line of a message stays
  // under that line's Erro or Aviso. Its text is trimmed and cut to 250 characters.
  if (!linha.startsWith(kLinha) || valor < 0 || tipo < inicioValor) {
    a.mensagem = linha.trimmed().left(250);
    return a;
  }
  a.linha = linha.mid(kLinha.size(), registro - kLinha.size()).trimmed().toLongLong();
  QString nome = SemMarca(linha.mid(registro + kRegistro.size(), campo - registro - kRegistro.size()).trimmed());
  // The record name is cut to 15 characters, and "TOLV" in any case is printed as "Tolv".
  a.registro = nome.left(15).replace(QStringLiteral("TOLV"), QStringLiteral("Tolv"), Qt::CaseInsensitive);
  a.campo = SemMarca(linha.mid(campo + kCampo.size(), valor - campo - kCampo.size()).trimmed()).left(40);
  a.valor = SemMarca(linha.mid(inicioValor, tipo - inicioValor).trimmed()).left(250);
  // The two positions are equal only when both are -1, a case already rejected above, so this
  // comparison decides the kind.
  const bool ehAviso = aviso > erro;
  a.tipo = ehAviso ? QStringLiteral("Aviso") : QStringLiteral("Erro");
  a.mensagem = linha.mid(tipo + (ehAviso ? kAviso : kErro).size()).trimmed().left(250);
  return a;
}

}  // namespace RelatorioImportacao
