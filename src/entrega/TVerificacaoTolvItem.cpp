/*
 * Checks one beneficiary line of a declaration and adds each finding as a pendency to the error
 * list it is given. Verifica runs the beneficiary's NI and name checks, the revenue code and
 * declarant rules, the report date and the fund-branch rule, then ends with
 * VerificaValoresMensais. That method walks months 1 to 13, then the annual totals. CamposDe picks
 * the field numbers a finding points to. The object keeps a grid validator and a cache of CNPJ
 * roots that are reused across lines, and it holds a pointer to the declaration, which must
 * outlive it.
 */
#include "entrega/TVerificacaoTolvItem.h"

#include <QDate>

#include <initializer_list>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/ETolvItemError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/ImpostoTabela.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"

namespace {

// Finding types passed to AdicionaPendencia: warnings are 0 and errors are 1.
constexpr uint8_t kAviso = 0;
constexpr uint8_t kErro = 1;

// The last month index; month 13 is the "13º" column, so loops run 1 to 13 inclusive.
constexpr int k13 = 13;
// A report date equal to this text counts as absent, the same as a blank one.
const QString kSemData = QStringLiteral("30/12/1899");
// FundoMesmaRaiz returns this when no fund shares the root; any other answer counts as a match.
const QString kSemErro = QStringLiteral("SemErro");

// The codes whose person beneficiaries of a public body have their withheld tax compared with the
// monthly table.
constexpr const char16_t* kCodigosTabela[] = {u"0561", u"0588", u"1895", u"1889", u"3208", u"3223", u"3277", u"5204",
                                              u"5557", u"8468", u"5928", u"5936", u"6891", u"6904", u"9385"};
// The codes whose exempt income gets the monthly consistency warnings.
constexpr const char16_t* kCodigosIsentos[] = {u"0561", u"0588", u"3533", u"3540", u"3556"};

// Exact, case-sensitive comparison against each entry, so the code must already be trimmed, as
// CodigoDaLinha does.
template <size_t N>
bool Em(const QString& codigo, const char16_t* const (&lista)[N]) {
  for (const char16_t* c : lista)
    if (codigo == QStringView(c)) return true;
  return false;
}

Valor V(const TMonetario& m) { return m.GetValorMonetario(); }

// Income, total deduction and withheld tax of one month of a taxable series.
Valor RendimentoDeducaoRetido(TRendimentosTributaveis& serie, int mes) {
  // Used to tell whether a month holds any amount. For example, income 0, deduction 0 and withheld
  // 5 give 5, which is above zero.
  return V(serie.GetRendimento(mes)) + V(serie.GetDeducao(mes)) + V(serie.GetRetido(mes));
}

// "dd/mm/yyyy" as a date; invalid for anything else.
QDate Data(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Blank text and kSemData both mean that no report date was given.
bool SemLaudo(const QString& data) {
  const QString t = data.trimmed();
  return t.isEmpty() || t == kSemData;
}

// The texts a line's findings quote: its code and beneficiary, with the month when there is one.
class Argumentos {
 public:
  // Holds references only, so an object must not outlive the code and NI strings; both callers
  // declare those strings just before it.
  Argumentos(const QString& codigo, const QString& ni) : m_codigo(codigo), m_ni(ni) {}

  // With code "0561", NI "X" and month 3, B gives "0561 X Mar" and A gives "0561;0561 X Mar".
  // Passing kSuspensa makes B "0561 Exigibilidade Suspensa X Mar".
  QString A(int mes, const char* serie = " ") const { return m_codigo + u';' + B(mes, serie); }
  QString B(int mes, const char* serie = " ") const {
    return m_codigo + QString::fromUtf8(serie) + m_ni + u' ' + TVerificacaoTolvItem::NomeMes(mes);
  }
  QString C() const { return m_codigo + u' ' + m_ni; }
  QString D() const { return m_codigo + u';' + m_ni; }
  QString E() const { return QStringLiteral(": ") + C(); }

 private:
  const QString& m_codigo;
  const QString& m_ni;
};

// Series labels that A and B place between the code and the NI for suspended and compensation
// amounts.
constexpr const char* kSuspensa = " Exigibilidade Suspensa ";
constexpr const char* kCompensacao = " Compensação ";

}  // namespace

// Positional order follows Campos: codigo, ni, nome, tributaveis, compensacao, subJudice, isentos,
// anualOutros, descricaoOutros. For example, the declarant's descricaoOutros is 52.
const TVerificacaoTolvItem::Campos TVerificacaoTolvItem::kCamposDeclarante{22, 23, 24, 25, 26, 27, 50, 51, 52};
const TVerificacaoTolvItem::Campos TVerificacaoTolvItem::kCamposFundo{30, 31, 32, 33, 34, 35, 50, 59, 60};
const TVerificacaoTolvItem::Campos TVerificacaoTolvItem::kCamposProcesso{38, 39, 40, 41, 42, 43, 50, 59, 60};

// Annex indicator "0" marks the declaration's own line. Otherwise a line with GetLinhaProcesso()
// == 1 is a process line and any other value makes it a fund line.
const TVerificacaoTolvItem::Campos& TVerificacaoTolvItem::CamposDe(const TTolvItem& linha) {
  if (linha.GetIndicadorAnexo() == u"0") return kCamposDeclarante;
  return linha.GetLinhaProcesso() == 1 ? kCamposProcesso : kCamposFundo;
}

TVerificacaoTolvItem::TVerificacaoTolvItem(TTolv& declaracao) : m_declaracao(&declaracao) {}

QString TVerificacaoTolvItem::NomeMes(int mes) {
  static const char16_t* const kMeses[] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun", u"Jul",
                                           u"Ago", u"Set", u"Out", u"Nov", u"Dez", u"13º"};
  // Months outside 1 to 13 give an empty string rather than indexing out of range.
  return mes >= 1 && mes <= 13 ? QString::fromUtf16(kMeses[mes - 1]) : QString();
}

TLinhasVerificacao::VerificaLinha TVerificacaoTolvItem::Funcao() {
  // Each call of the returned function runs Verifica on the walk's line and error list.
  return [this](TTolvItem& linha, TErros& erros) { Verifica(linha, erros); };
}

bool TVerificacaoTolvItem::RaizDeFundo(const QString& cnpj) {
  // The cache key is the first 8 characters, the CNPJ root. Any later CNPJ with the same root
  // reuses the answer without asking the collection again, and false answers are cached too.
  const QString raiz = cnpj.left(8);
  const auto achada = m_raizesFundo.constFind(raiz);
  if (achada != m_raizesFundo.cend()) return *achada;
  const bool deFundo = m_declaracao->GetColecaoAnexo().FundoMesmaRaiz(cnpj) != kSemErro;
  m_raizesFundo.insert(raiz, deFundo);
  return deFundo;
}

namespace {

// The revenue code the messages quote: the one stored with the line.
QString CodigoDaLinha(const TTolvItem& linha) {
  // The code stored with the beneficiary wins; the code table's code is used only when that one is
  // empty. Both are trimmed so that list comparisons match.
  const QString& guardado = linha.GetBeneficiario().GetCodigoRetencao();
  return (guardado.isEmpty() ? linha.GetCodigoRetencao().GetCodigo() : guardado).trimmed();
}

}  // namespace

void TVerificacaoTolvItem::Verifica(TTolvItem& linha, TErros& erros) {
  const Campos& campos = CamposDe(linha);
  const QString dono = linha.GetAnexo().GetFonteDK();
  const QString& chave = linha.GetTolvItemDK();
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  const QString codigo = CodigoDaLinha(linha);
  const QString ni = beneficiario.GetNiFormatado();
  const Argumentos args(codigo, ni);
  // Binds the owner and the line key, so that each finding varies only in message, arguments, type
  // and field.
  auto pendencia = [&](uint16_t mensagem, const QString& argumentos, uint8_t tipo, uint8_t campo) {
    AdicionaPendencia<ETolvItemError>(erros, mensagem, argumentos, tipo, dono, chave, campo);
  };

  beneficiario.VerificaNi(erros, dono, chave, campos.ni);
  beneficiario.VerificaNome(erros, dono, chave, campos.nome);

  // A non-zero result is a message code. An invalid revenue code skips the declarant-beneficiary
  // check entirely.
  if (const int codigoInvalido = linha.ValidaCodigoRetencao()) {
    pendencia(uint16_t(codigoInvalido), args.D(), kErro, campos.codigo);
  } else if (const int declarante = linha.ValidaDeclaranteBeneficiario()) {
    // Under an ostensive partner, the declarant being its own beneficiary is only a warning that
    // quotes the NI; every other result is an error.
    if (declarante == Mensagens::kProprioBeneficiario && m_declaracao->GetInOstensivo())
      pendencia(Mensagens::kProprioBeneficiario, ni, kAviso, campos.codigo);
    else
      pendencia(uint16_t(declarante), args.D(), kErro, campos.codigo);
  }

  const QString laudo = linha.GetDataLaudo().GetValor();
  // A given date must parse and must not fall after the calendar year. With year "2023", the date
  // "15/03/2024" gives 2024 > 2023, which is an error on the code field.
  if (!SemLaudo(laudo)) {
    const QDate data = Data(laudo);
    if (!data.isValid() || data.year() > m_declaracao->GetAnoCalendario().toInt())
      pendencia(Mensagens::kDataLaudoInvalida, args.D(), kErro, campos.codigo);
  }

  // For fund administrators only. A CNPJ whose order is a branch ("0002" compares above "0001")
  // and whose root belongs to a fund is an error; an empty order is skipped.
  if (m_declaracao->GetInAdmFC() == 1 && beneficiario.GetTipo() == kNiCnpj) {
    const QString ordem = TNi::OrdemCnpj(beneficiario.GetNiDigitos(), false);
    if (!ordem.isEmpty() && ordem > u"0001" && RaizDeFundo(beneficiario.GetNiDigitos()))
      pendencia(Mensagens::kFilialDeFundo, ni, kErro, campos.ni);
  }

  VerificaValoresMensais(linha, erros);
}

// Recomputes its own context from the line, so it can be called without Verifica.
void TVerificacaoTolvItem::VerificaValoresMensais(TTolvItem& linha, TErros& erros) {
  const Campos& campos = CamposDe(linha);
  const QString dono = linha.GetAnexo().GetFonteDK();
  const QString& chave = linha.GetTolvItemDK();
  const TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  const TCodigoRetencao& tabela = linha.GetCodigoRetencao();
  const QString codigo = CodigoDaLinha(linha);
  const QString ni = beneficiario.GetNiFormatado();
  const Argumentos args(codigo, ni);
  auto pendencia = [&](uint16_t mensagem, const QString& argumentos, uint8_t tipo, uint8_t campo) {
    AdicionaPendencia<ETolvItemError>(erros, mensagem, argumentos, tipo, dono, chave, campo);
  };

  TRendimentosTributaveis& tributaveis = linha.GetTributaveis();
  TSubJudice& subJudice = linha.GetSubJudice();
  TCompensacao& compensacao = linha.GetCompensacao();
  TRendimentosIsentos& isentos = linha.GetIsentos();
  const bool pessoa = beneficiario.GetTipo() == kNiCpf;
  const bool empresa = beneficiario.GetTipo() == kNiCnpj;
  const QString& ano = m_declaracao->GetAnoCalendario();
  const int anoCalendario = ano.toInt();
  const Valor zero;

  const bool tabelaImposto = m_declaracao->GetCodigoNatureza() == 2 && pessoa && Em(codigo, kCodigosTabela);
  // Zero means the code is still in force. Code 8045 counts only for person beneficiaries, while
  // 6799, 3249 and 3251 count for any beneficiary.
  const uint16_t extinto =
      (codigo == u"8045" && pessoa) ? Mensagens::kVigencia8045
      : (codigo == u"6799" || codigo == u"3249" || codigo == u"3251") ? Mensagens::kVigenciaEncerrada
                                                                     : 0;
  const bool molestia = tabela.GetIsentoMolestia() && linha.GetInMolestia().GetValor() == u"S";
  const QString laudo = linha.GetDataLaudo().GetValor();
  // A present but unparsable date also ends up invalid; the month comparison then skips it, since
  // Verifica already reports that date.
  const QDate dataLaudo = SemLaudo(laudo) ? QDate() : Data(laudo);
  const bool admiteDeducao = tabela.GetDeducaoAnexo() || tabela.GetDeducaoPO() || tabela.GetDeducaoPP() ||
                             tabela.GetDeducaoDP() || tabela.GetDeducaoPA();
  // Suspended deductions accept every deduction flag except GetDeducaoAnexo.
  const bool admiteDeducaoSuspensa =
      tabela.GetDeducaoPO() || tabela.GetDeducaoPP() || tabela.GetDeducaoDP() || tabela.GetDeducaoPA();
  const bool isentosListados = Em(codigo, kCodigosIsentos);
  const Valor limite20000 = Valor::deReais(20000);
  const Valor limite100000 = Valor::deReais(100000);

  // Limits the missing-report warning to one per line, although up to 13 months can trigger it.
  bool semLaudoDito = false;
  Valor retidoAcumulado;
  Valor tabelaAcumulada;

  for (int mes = 1; mes <= k13; ++mes) {
    // Each series with any amount in the month adds its own error, so one month can add three.
    if (extinto) {
      if (RendimentoDeducaoRetido(tributaveis, mes) > zero)
        pendencia(extinto, args.A(mes), kErro, campos.tributaveis);
      if (RendimentoDeducaoRetido(subJudice, mes) + V(subJudice.GetDeposito(mes)) > zero)
        pendencia(extinto, args.A(mes, kSuspensa), kErro, campos.subJudice);
      if (V(compensacao.GetAnoAtual(mes)) + V(compensacao.GetAnoAnterior(mes)) > zero)
        pendencia(extinto, args.A(mes, kCompensacao), kErro, campos.compensacao);
    }

    if (molestia && V(tributaveis.GetMolestia(mes)) > zero) {
      if (SemLaudo(laudo)) {
        if (!semLaudoDito) {
          semLaudoDito = true;
          pendencia(Mensagens::kDataLaudoAusente, args.C() + u' ', kAviso, campos.tributaveis);
        }
      } else if (dataLaudo.isValid()) {
        // Month starts are compared, so a report dated mid-month still covers that month, and
        // month 13 counts as December. With a report on 20/05/2023, month 4 is an error and month
        // 5 is not.
        const QDate inicioLaudo(dataLaudo.year(), dataLaudo.month(), 1);
        const QDate inicioMes(anoCalendario, mes == k13 ? 12 : mes, 1);
        if (inicioLaudo > inicioMes) pendencia(Mensagens::kIsentoAntesDoLaudo, args.B(mes), kErro, campos.tributaveis);
      }
    }

    // After each validation the grid's queued codes are drained completely, so none carry over to
    // the next month. Exempt-income checks run only for the codes in kCodigosIsentos.
    if (!TErros::LimiteAvisosAtingido()) {
      m_grade.ValidaMesRendimentos(linha, mes);
      while (m_grade.TemMensagens()) pendencia(m_grade.RetiraCodigo(), args.B(mes), kAviso, campos.tributaveis);
      m_grade.ValidaMesSubJudice(linha, mes);
      while (m_grade.TemMensagens()) pendencia(m_grade.RetiraCodigo(), args.B(mes), kAviso, campos.subJudice);
      if (isentosListados) {
        m_grade.ValidaMesIsentos(linha, mes);
        while (m_grade.TemMensagens()) pendencia(m_grade.RetiraCodigo(), args.B(mes), kAviso, campos.isentos);
      }
    }

    const Valor deducao = V(tributaveis.GetDeducao(mes));
    const Valor deducaoSuspensa = V(subJudice.GetDeducao(mes));
    // For persons, a deduction needs a code that allows it. Amounts above 20,000 reais in the
    // month's total or in its deduction are warnings.
    if (pessoa) {
      if (deducao > zero && !admiteDeducao) pendencia(Mensagens::kDeducaoIndevida, args.B(mes), kErro, campos.tributaveis);
      if (deducaoSuspensa > zero && !admiteDeducaoSuspensa)
        pendencia(Mensagens::kDeducaoIndevida, args.B(mes, kSuspensa), kErro, campos.tributaveis);
      if (!TErros::LimiteAvisosAtingido()) {
        if (linha.GetTotalMes(mes).GetValorMonetario() > limite20000)
          pendencia(Mensagens::kRetidoMaior20000, args.B(mes), kAviso, campos.tributaveis);
        if (deducao > limite20000) pendencia(Mensagens::kDeducoesMaior20000, args.B(mes), kAviso, campos.tributaveis);
      }
    } else if (empresa) {
      // For companies, any deduction is an error, and withheld tax above 100,000 reais is a
      // warning.
      if (deducao > zero) pendencia(Mensagens::kDeducaoIndevida, args.B(mes), kErro, campos.tributaveis);
      if (deducaoSuspensa > zero) pendencia(Mensagens::kDeducaoIndevida, args.B(mes, kSuspensa), kErro, campos.tributaveis);
      if (!TErros::LimiteAvisosAtingido() && V(tributaveis.GetRetido(mes)) > limite100000)
        pendencia(Mensagens::kRetidoMaior100000, args.B(mes), kAviso, campos.tributaveis);
    }

    if (tabelaImposto) {
      // Sums are compared once, after the loop. For example, 1,200 withheld against 1,000 by the
      // table gives one warning for the line.
      retidoAcumulado += V(tributaveis.GetRetido(mes));
      tabelaAcumulada += CalculaImpostoTabela(ano, V(tributaveis.GetRendimento(mes)));
    }
  }
  if (tabelaImposto && retidoAcumulado > tabelaAcumulada)
    pendencia(Mensagens::kRetidoAcimaTabela, args.C(), kAviso, campos.tributaveis);

  // Deposits alone also count as suspended amounts.
  const bool temSuspensa = !subJudice.EstaVazio() || !subJudice.GetDepositos().EstaVazia();
  const bool temCompensacao = !compensacao.EstaVazio();
  // For persons these are errors only when the code table lacks the sub judice flag; for companies
  // they are errors whatever the code.
  if (pessoa && !tabela.GetSubJudice()) {
    if (temSuspensa) pendencia(Mensagens::kCodigoSemSubJudice, args.C(), kErro, campos.tributaveis);
    if (temCompensacao) pendencia(Mensagens::kCodigoSemCompensacao, args.C(), kErro, campos.tributaveis);
  } else if (empresa) {
    if (temSuspensa) pendencia(Mensagens::kEmpresaSemSubJudice, args.C(), kErro, campos.tributaveis);
    if (temCompensacao) pendencia(Mensagens::kEmpresaSemCompensacao, args.C(), kErro, campos.tributaveis);
  }

  // Needs both a company beneficiary and a company declarant. Income below withheld tax is an
  // error, except for code 6800, where it is a warning.
  if (empresa && m_declaracao->GetContribuinte().GetTipo() == kNiCnpj &&
      tributaveis.GetTotalRendimento().GetValorMonetario() < tributaveis.GetTotalRetido().GetValorMonetario())
    pendencia(Mensagens::kRetidoMaiorRendimento, args.C(), codigo == u"6800" ? kAviso : kErro, campos.tributaveis);

  // Month 13 is allowed only for a code with the thirteenth flag and a non-company beneficiary.
  // Otherwise each series with an amount there adds an error.
  if (!(tabela.GetDecimoTerceiro() && !empresa)) {
    if (RendimentoDeducaoRetido(tributaveis, k13) > zero)
      pendencia(Mensagens::kDecimoIndevido, args.B(k13), kErro, campos.tributaveis);
    if (RendimentoDeducaoRetido(subJudice, k13) + V(subJudice.GetDeposito(k13)) > zero)
      pendencia(Mensagens::kDecimoIndevido, args.B(k13, kSuspensa), kErro, campos.tributaveis);
    if (V(compensacao.GetAnoAtual(k13)) + V(compensacao.GetAnoAnterior(k13)) > zero)
      pendencia(Mensagens::kDecimoIndevido, args.B(k13, kCompensacao), kErro, campos.tributaveis);
  }

  // A line with no amount anywhere, annual exempt fields included, is an error.
  if (tributaveis.EstaVazio() && !temSuspensa && !temCompensacao && isentos.EstaVazio() &&
      isentos.GetAnualLucrosDiv96().EhZero() && isentos.GetAnualTitularSocio().EhZero() &&
      isentos.GetAnualOutros().EhZero())
    pendencia(Mensagens::kValoresZerados, args.C(), kErro, campos.tributaveis);

  // Code 5706 with total withheld tax of at most 10 reais gets a warning.
  if (!TErros::LimiteAvisosAtingido() && codigo == u"5706" &&
      tributaveis.GetTotalRetido().GetValorMonetario() <= Valor::deReais(10))
    pendencia(Mensagens::kDispensado5706, ni, kAviso, campos.tributaveis);

  const QString descricaoOutros = isentos.GetAnualEspecificarOutros().GetValor();
  // A value under "other" needs a valid description; a description without a value is an error
  // that points at the value field.
  if (!isentos.GetAnualOutros().EhZero()) {
    if (!DescricaoOutrosValida(descricaoOutros))
      pendencia(Mensagens::kOutrosInvalido, args.E(), kErro, campos.descricaoOutros);
  } else if (!descricaoOutros.trimmed().isEmpty()) {
    pendencia(Mensagens::kOutrosSemValor, args.E(), kErro, campos.anualOutros);
  }
}
