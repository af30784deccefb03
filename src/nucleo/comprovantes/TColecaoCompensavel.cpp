/*
 * Keeps the partial, per-revenue-code income and tax of a person's statement in the declaration's
 * database. Reading takes one of two paths. One looks up a single person through
 * BUSCA_COMPENSAVEL. The other, while ordered reading is on, runs one query over COMPENSAVEIS
 * ordered by person and code and hands each person's rows to a LeituraPorBeneficiario walk. Saving
 * sends each changed item to INCLUI_ATU_COMPENSAVEL, asking it to delete when the item is back to
 * zero, and then closes the list query.
 */
#include "nucleo/comprovantes/TColecaoCompensavel.h"

#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"

namespace {

const QString kNrPf = QStringLiteral("NR_PF");

// Copies the column's ten-thousandths straight into a Valor, so no decimal rounding happens in
// between.
Valor Coluna(const bd::Consulta& dados, const char* nome) {
  return Valor::deDezMilesimos(dados.campo(QLatin1String(nome)).dezMilesimos());
}

}  // namespace

TColecaoCompensavel::TColecaoCompensavel(TTolv& declaracao) {
  // If the connection cannot be made, neither the lookup query nor the procedure is prepared.
  if (!Conecta(declaracao)) return;
  Prepara(m_consultaLista, QStringLiteral("Select * from BUSCA_COMPENSAVEL(:NR_PF)"));
  m_procedimento = PreparaProcedimento(QStringLiteral("INCLUI_ATU_COMPENSAVEL"));
}

TColecaoCompensavel::~TColecaoCompensavel() = default;

bool TColecaoCompensavel::LocalizaComprovante(const TComprovante& comprovante) {
  // A lookup that opens but returns no rows counts as not found.
  return AbreLista(kNrPf, comprovante, true) && !m_consultaLista.vazia();
}

void TColecaoCompensavel::CarregaParcial(TComprovantePF& comprovante, const bd::Consulta& dados) {
  // A stored code with no matching partial item in the statement gives a negative index and is
  // skipped.
  const int indice = comprovante.IndiceParcial(dados.campo(QStringLiteral("COD_RETENCAO")).texto());
  if (indice < 0) return;
  TRendimentoParcial& parcial = comprovante.GetParcial(indice);
  parcial.GetRendimento().SetValorMonetario(Coluna(dados, "REND_COMPENSAVEL"));
  parcial.GetImposto().SetValorMonetario(Coluna(dados, "IRRF_COMPENSAVEL"));
  // Both amounts are set before the adjustment, so it sees the pair together.
  comprovante.AjustaParcial(indice);
}

void TColecaoCompensavel::CarregaParciais(TComprovantePF& comprovante, bd::Consulta& dados) {
  for (dados.primeiro(); !dados.eof(); dados.proximo()) CarregaParcial(comprovante, dados);
}

void TColecaoCompensavel::SetLeituraOrdenada(bool ordenada) {
  // Turning off, or having no declaration, drops the ordered reader; a second call while on keeps
  // the existing reader rather than preparing another.
  if (!ordenada || !m_declaracao) {
    m_emOrdem.reset();
    return;
  }
  if (m_emOrdem) return;
  m_emOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), kNrPf);
  // The rows are sorted by person, then code, so that the walk can take each person's rows in turn
  // as the persons are visited in number order.
  Prepara(m_emOrdem->Consulta(), QStringLiteral("SELECT C.NR_PF, C.COD_RETENCAO, C.REND_COMPENSAVEL, C.IRRF_COMPENSAVEL "
                                                "FROM COMPENSAVEIS C ORDER BY C.NR_PF, C.COD_RETENCAO"));
}

bool TColecaoCompensavel::CarregaComprovante(TComprovantePF& comprovante) {
  if (m_emOrdem) {
    // Only this beneficiary's rows reach CarregaParcial.
    m_emOrdem->ParaCada(QString(), comprovante.GetBeneficiario().GetBase(),
                        [&](const bd::Consulta& q) { CarregaParcial(comprovante, q); });
    return true;
  }
  if (LocalizaComprovante(comprovante)) CarregaParciais(comprovante, m_consultaLista);
  // True whether or not anything was stored for the person.
  return true;
}

bool TColecaoCompensavel::ExisteParcial(const TComprovantePF& comprovante, int indice) {
  if (!AbreLista(kNrPf, comprovante, false)) return false;
  return m_consultaLista.localiza(QStringLiteral("COD_RETENCAO"), {comprovante.GetParcial(indice).GetCodigo()});
}

void TColecaoCompensavel::GravaComprovante(TComprovantePF& comprovante) {
  if (!PodeGravar(comprovante)) return;
  bd::Procedimento& p = *m_procedimento;
  bool gravou = true;
  // The loop stops at the first execution that fails.
  for (int i = 0; gravou && i < comprovante.QuantidadeParciais(); ++i) {
    TRendimentoParcial& parcial = comprovante.GetParcial(i);
    if (!parcial.GetModificado()) continue;
    const bool zerado = parcial.EstaZerado();
    // A changed item that is zero and has nothing stored needs no call, because there is nothing
    // to delete.
    if (!ExisteParcial(comprovante, i) && zerado) continue;
    // EXCLUIR 1 makes the procedure remove the code's row; 0 inserts or updates it.
    p.param(QStringLiteral("EXCLUIR"), zerado ? 1 : 0);
    p.param(kNrPf, comprovante.GetBeneficiario().GetBase());
    p.param(QStringLiteral("COD_RETENCAO"), parcial.GetCodigo());
    p.param(QStringLiteral("REND_COMPENSAVEL"), bd::DezMilesimos{parcial.GetRendimento().GetValorMonetario().dezMilesimos()});
    p.param(QStringLiteral("IRRF_COMPENSAVEL"), bd::DezMilesimos{parcial.GetImposto().GetValorMonetario().dezMilesimos()});
    gravou = ExecutaConfirmando(p);
  }
  // What was just stored is read again by the next look-up.
  m_consultaLista.fecha();
}
