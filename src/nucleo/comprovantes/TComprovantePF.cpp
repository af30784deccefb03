/*
 * Builds a person's income statement from the beneficiary's lines. Each line whose regime is not F
 * gets a totals object. Its amounts are spread over boxes 3, 4 and 5 according to the regime (C, E
 * or P), and notes on pension contributions and profit sharing are gathered. Partial-regime lines
 * add live items whose typed amounts AjustaParcial keeps in range, and the line with the largest
 * income sets the default nature. The AdicionaInfo methods turn the gathered sums and the
 * health-plan entries into text lines; Limpar must come before a rebuild, since filling only adds.
 */
#include "nucleo/comprovantes/TComprovantePF.h"

#include "nucleo/comprovantes/RegraQuadro3.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/NiContribuinte.h"

namespace {

using T = TTotaisTolvItem;

bool PossuiDeducoes(const TBeneficiarioTolv& beneficiario) {
  // With no declaration, deductions are taken as present.
  return !beneficiario.GetDeclaracao() || beneficiario.GetDeclaracao()->GetPossuiDeducoes();
}

// The codes whose other exempt income includes tax abated for pension contributions of 1989 to
// 1995, and the code of profit sharing.
bool CodigoPrevidencia(const QString& codigo) {
  return codigo == u"3223" || codigo == u"3540" || codigo == u"3556" || codigo == u"3579";
}
constexpr char16_t kCodigoPlr[] = u"3562";

QString Dinheiro(Valor valor) { return valor.formata(2, true); }

void Soma(TMonetario& destino, Valor parcela) {
  // Adds to the field's internal value, so lines accumulate; for example 1000,00 then 250,50 leave
  // 1250,50.
  destino.SetValorMonetario(destino.GetValorInterno() + parcela);
}

// A line's amount that box 3 takes, as its totals hold it.
Valor ValorQuadro3(const TTotaisTolvItem& t, RegraQuadro3::Valor valor) {
  // Each contribution joins its ordinary and its sub judice amount, so an official pension of 300
  // plus 50 suspended gives 350; kValores is the count, not a value, and yields zero.
  switch (valor) {
    case RegraQuadro3::kRendimento: return t.GetValor(T::kRendimento);
    case RegraQuadro3::kPrevidenciaOficial:
      return t.GetValor(T::kPrevidenciaOficial) + t.GetValor(T::kPrevidenciaOficialSubJudice);
    case RegraQuadro3::kPrevidenciaPrivada:
      return t.GetValor(T::kPrevidenciaPrivada) + t.GetValor(T::kPrevidenciaPrivadaSubJudice);
    case RegraQuadro3::kPensao: return t.GetValor(T::kPensaoAlimenticia) + t.GetValor(T::kPensaoAlimenticiaSubJudice);
    case RegraQuadro3::kImposto: return t.GetValor(T::kImposto);
    case RegraQuadro3::kValores: break;
  }
  return {};
}

// A number stored without its check digits, formatted with them; empty when there is none.
QString NiFormatado(const QString& base) {
  // The check digits are computed from the stored base and appended before formatting.
  if (base.isEmpty()) return {};
  return TNiContribuinte::FormataNi(base + TNiContribuinte::CalculaDVNi(base));
}

// An amount of a health-plan entry in the money format; the entry as it is when it is not one.
QString ValorEntrada(const QString& texto) {
  // Text that tenta cannot read as an amount is shown unchanged.
  const auto valor = Valor::tenta(texto);
  return valor ? Dinheiro(*valor) : texto;
}

}  // namespace

TComprovantePF::TComprovantePF(TBeneficiarioTolv& beneficiario)
    : TComprovante(beneficiario), m_quadro3(PossuiDeducoes(beneficiario)) {
  if (const TTolv* declaracao = beneficiario.GetDeclaracao())
    m_quadro4.GetLinha01().SetAnoCalendario(declaracao->GetAnoCalendario());
}

TComprovantePF::~TComprovantePF() = default;

bool TComprovantePF::GetModificado() const {
  // A cached true is kept until SetModificado(false); a false cache re-checks boxes 3 to 5, the
  // complementary text, the nature and then the partial items, stopping at the first that changed.
  if (!m_modificado) {
    m_modificado = m_quadro3.GetModificado() || m_quadro4.GetModificado() || m_quadro5.GetModificado() ||
                   GetInfoComplementar().GetModificado() || m_natureza.GetModificado();
    for (size_t i = 0; !m_modificado && i < m_parciais.size(); ++i) m_modificado = m_parciais[i]->GetModificado();
  }
  return m_modificado;
}

void TComprovantePF::SetModificado(bool modificado) {
  // Passes the mark to every part GetModificado reads, so clearing it after a save makes the next
  // GetModificado recompute false.
  m_modificado = modificado;
  m_quadro3.SetModificado(modificado);
  m_quadro4.SetModificado(modificado);
  m_quadro5.SetModificado(modificado);
  GetInfoComplementar().SetModificado(modificado);
  m_natureza.SetModificado(modificado);
  for (const auto& parcial : m_parciais) parcial->SetModificado(modificado);
}

void TComprovantePF::AdicionaItem(TTolvItem& linha) {
  TComprovante::AdicionaItem(linha);
  // Regime F lines are counted by the base but add no totals, box amounts or nature.
  const QString& regime = linha.GetCodigoRetencao().GetRegime();
  if (regime == u"F") return;
  // Held through unique_ptr so m_principal and the partial items can point at a total while
  // m_totais grows.
  m_totais.push_back(std::make_unique<TTotaisTolvItem>(linha));
  TTotaisTolvItem& t = *m_totais.back();
  // A tie keeps the earlier line.
  if (!m_principal || t.GetValor(T::kRendimento) > m_principal->GetValor(T::kRendimento)) {
    m_principal = &t;
    // The nature is overwritten each time the main line changes; with incomes 5000, 8000 and 8000
    // the second line's summary stays.
    m_natureza.SetValor(t.GetCodigoRetencao().GetResumo());
  }
  TRendimentoParcial* parcial = nullptr;
  if (regime == u"C")
    AplicaRegimeC(linha, t);
  else if (regime == u"E")
    AplicaRegimeE(linha, t);
  else if (regime == u"P")
    parcial = &AplicaRegimeP(t);
  // Runs for every regime but F; parcial is null except for regime P.
  AplicaQuadro3(regime, t, parcial);
  Soma(m_quadro5.GetLinha01(), t.GetValor(T::kDecimoTerceiroLiquido));
  AplicaNotas(linha, t);
}

void TComprovantePF::AplicaRegimeC(TTolvItem& linha, TTotaisTolvItem& t) {
  TRendimentosIsentos& isentos = linha.GetIsentos();
  const Valor outros = isentos.GetAnualOutros().GetValorMonetario();
  // The medical residents' grant of month 13 counts, unlike the other monthly exempt series.
  const Valor bolsa = t.GetValor(T::kBolsa) + isentos.GetBolsa(13).GetValorMonetario();
  TQuadroRendIsentos& q4 = m_quadro4;
  Soma(q4.GetLinha01(), t.GetValor(T::kAposentadoria65));
  Soma(q4.GetLinha02(), t.GetValor(T::kDiarias));
  Soma(q4.GetLinha06(), t.GetValor(T::kIndenizacao));
  Soma(q4.GetSomaBolsa(), bolsa);
  Soma(q4.GetSomaCopa(), t.GetValor(T::kCopa));
  Soma(q4.GetSomaAbono(), t.GetValor(T::kAbono));
  Soma(q4.GetLinha03(), t.GetValor(T::kMolestia));
  Soma(q4.GetLinha04(), isentos.GetAnualLucrosDiv96().GetValorMonetario());
  Soma(q4.GetLinha05(), isentos.GetAnualTitularSocio().GetValorMonetario());
  Soma(q4.GetSomaOutros(), outros);
  Soma(q4.GetLinha07(), outros + t.GetValor(T::kAbono) + t.GetValor(T::kCopa) + bolsa);
  q4.AcrescentaFrases();
  q4.AcrescentaDescricao(isentos.GetAnualEspecificarOutros().GetValor());
}

void TComprovantePF::AplicaRegimeE(TTolvItem& linha, TTotaisTolvItem& t) {
  TRendimentosIsentos& isentos = linha.GetIsentos();
  Soma(m_quadro5.GetLinha02(), t.GetValor(T::kRendimento) - t.GetValor(T::kDeducoes) - t.GetValor(T::kImposto));
  m_quadro4.AcrescentaDescricao(isentos.GetAnualEspecificarOutros().GetValor());
  Soma(m_quadro4.GetLinha07(), isentos.GetAnualOutros().GetValorMonetario());
  Soma(m_quadro4.GetLinha03(), t.GetValor(T::kMolestia));
}

TRendimentoParcial& TComprovantePF::AplicaRegimeP(TTotaisTolvItem& t) {
  // Owned by m_parciais, so the live sums added to boxes 3 and 5 refer to it until Limpar.
  m_parciais.push_back(std::make_unique<TRendimentoParcial>(t));
  TRendimentoParcial& parcial = *m_parciais.back();
  // Until the user types a partial amount the whole line counts in box 5.
  m_quadro5.GetTotalLinha02().AdicionaSomando(parcial.GetRestoRendimento());
  m_quadro5.GetTotalLinha02().AdicionaSubtraendo(parcial.GetRestoImposto());
  return parcial;
}

void TComprovantePF::AplicaQuadro3(QStringView regime, const TTotaisTolvItem& t, TRendimentoParcial* parcial) {
  using Q = RegraQuadro3;
  // Each value of RegraQuadro3 is asked which part of it this regime contributes to box 3.
  for (int i = 0; i < Q::kValores; ++i) {
    const auto valor = Q::Valor(i);
    switch (Q::ParteDe(regime, valor)) {
      case Q::Parte::kTudo:
        // The whole amount goes to the value's box 3 line at once.
        Soma(m_quadro3.GetLinha(Q::Linha(valor)), ValorQuadro3(t, valor));
        break;
      case Q::Parte::kParcial:
        // The partial item's own amounts, live: the user types them later.
        if (parcial && (valor == Q::kRendimento || valor == Q::kImposto))
          m_quadro3.GetTotal(Q::Linha(valor))
              .AdicionaSomando(valor == Q::kRendimento ? parcial->GetRendimento() : parcial->GetImposto());
        break;
      case Q::Parte::kNada:
        break;
    }
  }
}

void TComprovantePF::AplicaNotas(TTolvItem& linha, const TTotaisTolvItem& t) {
  const QString& codigo = t.GetCodigoRetencao().GetCodigo();
  const Valor outros = linha.GetIsentos().GetAnualOutros().GetValorMonetario();
  // Only a non-zero other exempt amount sets the note, and the amount adds to the running total.
  if (CodigoPrevidencia(codigo) && !outros.ehZero()) {
    m_notaPrevidencia = true;
    m_valorPrevidencia += outros;
  }
  if (codigo == kCodigoPlr && !t.GetValor(T::kRendimento).ehZero()) {
    m_notaPlr = true;
    // Profit sharing is net of alimony and of the withheld tax, so 20000 − 2000 − 3000 adds 15000.
    m_valorPlr += t.GetValor(T::kRendimento) - t.GetValor(T::kPensaoAlimenticia) -
                  linha.GetTributaveis().GetTotalRetido().GetValorMonetario();
  }
}

void TComprovantePF::Limpar() {
  m_parciais.clear();
  m_totais.clear();
  // Reset because it pointed into the totals just cleared.
  m_principal = nullptr;
  m_quadro3.Limpar();
  m_quadro4.Limpar();
  m_quadro5.Limpar();
  m_listaRra.Limpar();
  m_natureza.Limpar();
  m_notaPrevidencia = m_notaPlr = false;
  m_valorPrevidencia = m_valorPlr = Valor();
  // The base then clears the texts, plan entries, line count and own-line mark.
  TComprovante::Limpar();
}

QString TComprovantePF::GetResumoPrincipal() const {
  return m_principal ? m_principal->GetCodigoRetencao().GetResumo() : QString();
}

bool TComprovantePF::NaturezaPadrao() const {
  // Ignores case and the outer spaces of the nature text, so " Salários " matches "SALÁRIOS".
  return m_natureza.GetValor().trimmed().toUpper() == GetResumoPrincipal().toUpper();
}

int TComprovantePF::IndiceParcial(const QString& codigo) const {
  // Index of the first partial item with the code; -1 when none has it.
  for (size_t i = 0; i < m_parciais.size(); ++i)
    if (m_parciais[i]->GetCodigo() == codigo) return int(i);
  return -1;
}

void TComprovantePF::AjustaParcial(int indice) {
  // An index outside the partial items is ignored.
  if (indice < 0 || indice >= QuantidadeParciais()) return;
  TRendimentoParcial& p = *m_parciais[size_t(indice)];
  const Valor rendimentoTotal = p.GetRendimentoTotal().GetValorMonetario();
  const Valor impostoTotal = p.GetImpostoTotal().GetValorMonetario();
  TMonetario& rendimento = p.GetRendimento();
  TMonetario& imposto = p.GetImposto();
  // Clamped in order: income to its total, tax to its total, then tax to the income; with totals
  // 1000 and 200, typed 1500 and 300 become 1000 and 200.
  rendimento.SetValorMonetario(std::min(rendimento.GetValorMonetario(), rendimentoTotal));
  imposto.SetValorMonetario(std::min(imposto.GetValorMonetario(), impostoTotal));
  imposto.SetValorMonetario(std::min(imposto.GetValorMonetario(), rendimento.GetValorMonetario()));
  // Box 5 may not be left with more tax than income.
  const Valor restoRendimento = p.GetRestoRendimento().GetValorMonetario();
  const Valor restoImposto = p.GetRestoImposto().GetValorMonetario();
  // When the remaining tax exceeds the remaining income, say 150 against 100, the typed tax rises
  // by the 50 difference; the next line caps it at its total again.
  if (restoImposto > restoRendimento)
    imposto.SetValorMonetario(imposto.GetValorMonetario() + restoImposto - restoRendimento);
  imposto.SetValorMonetario(std::min(imposto.GetValorMonetario(), impostoTotal));
}

void TComprovantePF::AdicionaInfoIsentosOutros(QStringList& linhas) const {
  const Valor bolsa = m_quadro4.GetSomaBolsa().GetValorMonetario();
  const Valor copa = m_quadro4.GetSomaCopa().GetValorMonetario();
  const Valor abono = m_quadro4.GetSomaAbono().GetValorMonetario();
  // The heading appears only when the three sums together are positive, and each detail line only
  // when its own sum is.
  if (bolsa + copa + abono > Valor()) {
    linhas << QStringLiteral("Rendimentos isentos outros:");
    if (copa > Valor())
      linhas << QStringLiteral(" - Benefícios indiretos e reembolso de despesas recebidos por Voluntário da Fifa, da "
                               "Subsidiária Fifa no Brasil ou do LOC: R$") +
                    Dinheiro(copa);
    if (bolsa > Valor())
      linhas << QStringLiteral(" - Bolsas de estudo pagos ou creditados aos médicos-residentes: R$ ") + Dinheiro(bolsa);
    if (abono > Valor()) linhas << QStringLiteral(" - Abono pecuniário: R$ ") + Dinheiro(abono);
  }
}

void TComprovantePF::AdicionaInfoRendimentos(QStringList& linhas) const {
  // Listed only with two or more totals; a single line needs no breakdown.
  if (m_totais.size() <= 1) return;
  linhas << QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 e/ou linha 02, quadro 05:");
  for (const auto& t : m_totais)
    linhas << QStringLiteral(" - ") + t->GetCodigoRetencao().GetResumo() + QStringLiteral(": R$ ") +
                  Dinheiro(t->GetValor(T::kRendimento));
}

void TComprovantePF::AdicionaInfoSubJudice(QStringList& linhas) const {
  // inicio marks where this section starts, so the introduction can be inserted there and a lone
  // line taken back.
  const qsizetype inicio = linhas.size();
  bool algum = false;
  // The income line, with the deposit beside it when there is one.
  const auto linhaValor = [&linhas](const char16_t* rotulo, Valor valor, Valor deposito) {
    const QString texto = QString::fromUtf16(rotulo) + Dinheiro(valor);
    // Positive income without a deposit prints the label line alone; a positive deposit with
    // non-negative income adds the deposit on the same line; otherwise nothing is printed.
    if (valor > Valor() && deposito.ehZero())
      linhas << texto;
    else if (!valor.negativo() && deposito > Valor())
      linhas << texto + QStringLiteral("   Depósito Judicial: R$ ") + Dinheiro(deposito);
  };
  for (const auto& t : m_totais) {
    const Valor decimo = t->GetValor(T::kDecimoTerceiroSubJudice);
    const Valor rendimento = t->GetValor(T::kRendimentoSubJudice);
    const Valor depositos = t->GetValor(T::kDepositos);
    const Valor deposito13 = t->GetValor(T::kDepositoDecimoTerceiro);
    // Totals with no positive sub judice income, thirteenth salary or deposit are skipped.
    if (!(decimo > Valor() || rendimento > Valor() || depositos > Valor() || deposito13 > Valor())) continue;
    algum = true;
    linhas << QStringLiteral(" - ") + t->GetCodigoRetencao().GetResumo() + QStringLiteral(":");
    linhaValor(u"    Rendimento Tributável: R$ ", rendimento, depositos);
    linhaValor(u"    Décimo Terceiro Salário: R$ ", decimo, deposito13);
  }
  // Exactly one added line can only be a code heading whose two amount lines were both omitted; it
  // is removed and no introduction is added.
  if (linhas.size() - inicio == 1) {
    linhas.removeLast();
    return;
  }
  // The introduction, preceded by a run of spaces, goes before the first code heading.
  if (algum)
    linhas.insert(inicio, QString(232, u' ') +
                              QStringLiteral("Os rendimentos e os impostos depositados judicialmente, se for o caso, a "
                                             "seguir discriminados não foram adicionados às linhas 01 e 05 do Quadro 3, "
                                             "e linha 01 do Quadro 5, em razão de estarem com exigibilidade suspensa "
                                             "por determinação judicial."));
}

void TComprovantePF::AdicionaInfoPlanosSaude(QStringList& linhas,
                                             std::vector<std::pair<qsizetype, qsizetype>>* dependentes) const {
  const QStringList& entradas = GetPlanosSaude();
  // Entries that do not form whole groups of four are passed through as they are, with no heading.
  if (entradas.size() % 4 != 0) {
    linhas << entradas;
    return;
  }
  // A separator goes before the section when lines already precede it.
  if (!linhas.isEmpty()) linhas << QStringLiteral("\r\n");
  if (!entradas.isEmpty()) linhas << QStringLiteral("Pagamentos a planos de saúde:");
  bool cabecalhoDependentes = false;
  // Groups are read four at a time: marker, number, name and amount.
  for (qsizetype i = 0; i + 3 < entradas.size(); i += 4) {
    const QString& numero = entradas[i + 1];
    const QString& nome = entradas[i + 2];
    const QString valor = ValorEntrada(entradas[i + 3]);
    // An operator entry closes any dependants' table, so the next dependant starts a new heading.
    if (entradas[i] == u"|O|") {
      linhas << QStringLiteral("  Operadora: ") + NiFormatado(numero) + QStringLiteral(" - ") + nome +
                    QStringLiteral("\r\n") + QStringLiteral("   ") +
                    QStringLiteral("Valor pago no ano referente ao titular: ") +
                    QStringLiteral("R$ ") + valor.leftJustified(18);
      cabecalhoDependentes = false;
      continue;
    }
    if (!cabecalhoDependentes) {
      linhas << QStringLiteral("   Valor pago no ano referente aos dependentes:\r\n    ") +
                    QStringLiteral("CPF").leftJustified(14) + u'\t' + QStringLiteral("Nome").leftJustified(60) + u'\t' +
                    QStringLiteral("Valor") + QStringLiteral("\r\n");
      cabecalhoDependentes = true;
      // For each table, dependentes records the heading's index and, updated per row, the last
      // row's index; a heading at 5 followed by two rows gives (5, 7).
      if (dependentes) dependentes->emplace_back(linhas.size() - 1, linhas.size());
    }
    // Names longer than 60 characters are cut by the third argument, keeping the tab-separated
    // columns aligned.
    linhas << QStringLiteral("    ") + NiFormatado(numero).leftJustified(14) + u'\t' + nome.leftJustified(60, u' ', true) +
                  u'\t' + QStringLiteral("R$ ") + valor.rightJustified(13);
    if (dependentes) dependentes->back().second = linhas.size() - 1;
  }
}

void TComprovantePF::AdicionaInfoPrevidencia(QStringList& linhas) const {
  // Printed only when a pension code had other exempt income and the accumulated total is
  // positive.
  if (!m_notaPrevidencia || !(m_valorPrevidencia > Valor())) return;
  linhas << QString() << QStringLiteral("O total informado na linha 07 do Quadro 4 já inclui o valor abatido de imposto sobre a renda")
         << QStringLiteral(" relativo às contribuições efetuadas a título de previdência complementar no período compreendido")
         << QStringLiteral(" entre 1º de janeiro de 1989 a 31 de dezembro de 1995, correspondente a R$ ") +
                Dinheiro(m_valorPrevidencia) + u'.';
}

void TComprovantePF::AdicionaInfoPlr(QStringList& linhas) const {
  // Printed only when a profit-sharing line had income and the net total is positive.
  if (!m_notaPlr || !(m_valorPlr > Valor())) return;
  linhas << QString() << QStringLiteral("O total informado na linha 02 do Quadro 5 já inclui o valor total pago a título de PLR")
         << QStringLiteral(" correspondente a R$ ") + Dinheiro(m_valorPlr) + u'.';
}
