/*
 * Stores and reads back what the user changed on a company's income statement. For each row,
 * identified by retention code and month, it keeps a description that replaces the code's own,
 * plus two complementary texts, all keyed by the beneficiary's number in NR_PJ. The constructor
 * prepares two look-up queries and three procedures on the declaration's transaction. Loading
 * either advances the ordered readers built by SetLeituraOrdenada or opens the list and complement
 * queries for one company. Saving runs one procedure per changed row and one for the texts,
 * committing each.
 */
#include "nucleo/comprovantes/TColecaoComprovantePJ.h"

#include "nucleo/comprovantes/TComprovantePJ.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/UtilTexto.h"

namespace {

const QString kNrPj = QStringLiteral("NR_PJ");

// Months travel to the database in the form NumeroComZeros gives with width 2, the same form the
// save writes and ExisteLinha searches for, so both match.
QString Mes(int mes) { return NumeroComZeros(mes, 2); }

}  // namespace

TColecaoComprovantePJ::TColecaoComprovantePJ(TTolv& declaracao) {
  // Without a connection m_declaracao stays null and no query or procedure is prepared; AbreLista,
  // PodeGravar and SetLeituraOrdenada test it before anything prepared here is used.
  if (!Conecta(declaracao)) return;
  Prepara(m_consultaLista, QStringLiteral("Select * from BUSCA_COMPROV_PJ(:NR_PJ)"));
  Prepara(m_complemento, QStringLiteral("Select * from BUSCA_COMPROV_PJ_COMPL(:NR_PJ)"));
  m_procedimentoExclusao = PreparaProcedimento(QStringLiteral("EXCLUI_COMPROV_PJ"));
  m_procedimento = PreparaProcedimento(QStringLiteral("INCLUI_ATU_COMPROV_PJ"));
  m_procComplemento = PreparaProcedimento(QStringLiteral("INCLUI_ATU_COMPROV_PJ_COMPL"));
}

TColecaoComprovantePJ::~TColecaoComprovantePJ() = default;

bool TColecaoComprovantePJ::LocalizaComprovante(const TComprovante& comprovante) {
  // deNovo true reopens the list even when it is already open for this number, so rows stored
  // since are seen; a failed open returns false before the complement is touched.
  if (!AbreLista(kNrPj, comprovante, true)) return false;
  m_complemento.fecha();
  m_complemento.param(kNrPj, comprovante.GetBeneficiario().GetBase());
  AbreDataSet(m_complemento);
  return !m_consultaLista.vazia() || !m_complemento.vazia();
}

bool TColecaoComprovantePJ::CarregaComprovante(TComprovantePJ& comprovante) {
  // Ordered mode opens no per-company query: both readers, sorted by NR_PJ, are advanced to this
  // number, so callers must visit companies in that order.
  if (m_descricoesEmOrdem) {
    const QString numero = comprovante.GetBeneficiario().GetBase();
    m_descricoesEmOrdem->ParaCada(QString(), numero, [&](const bd::Consulta& q) { DescreveLinha(comprovante, q); });
    // With no text row for this company CarregaTextos gets null and both texts become empty.
    CarregaTextos(comprovante, m_textosEmOrdem->Posiciona(QString(), numero) ? &m_textosEmOrdem->Consulta() : nullptr);
    return true;
  }
  // The look-up's result is not used and true is returned either way; with nothing stored the rows
  // keep the descriptions they were built with.
  LocalizaComprovante(comprovante);
  // Only when the list opened; otherwise neither descriptions nor texts are touched and the
  // statement keeps what it had.
  if (m_consultaLista.aberta()) CarregaObjeto(comprovante, m_consultaLista);
  return true;
}

void TColecaoComprovantePJ::DescreveLinha(TComprovantePJ& comprovante, const bd::Consulta& dados) {
  // The month is read as text and converted, so "03" becomes 3; a negative index means no built
  // row has that code and month, and the stored description is passed over.
  const int indice = comprovante.LocalizaLinha(dados.campo(QStringLiteral("COD_RETENCAO")).texto(),
                                               dados.campo(QStringLiteral("MES")).texto().toInt());
  if (indice >= 0) comprovante.GetLinha(indice).SetDescricao(dados.campo(QStringLiteral("NAT_RENDIMENTO")).texto());
}

void TColecaoComprovantePJ::CarregaTextos(TComprovantePJ& comprovante, const bd::Consulta* textos) {
  comprovante.GetInfoComplementar().SetValor(textos ? textos->campo(QStringLiteral("INFO_COMPL")).texto() : QString());
  comprovante.GetInfoComplementarIn4().SetValor(textos ? textos->campo(QStringLiteral("INFO_COMPL_IN4")).texto() : QString());
}

void TColecaoComprovantePJ::CarregaObjeto(TComprovantePJ& comprovante, bd::Consulta& dados) {
  // Starts from the first row, so where earlier calls left the cursor does not matter.
  for (dados.primeiro(); !dados.eof(); dados.proximo()) DescreveLinha(comprovante, dados);
  // The texts come from m_complemento rather than from dados, so it must have been opened for the
  // same company, as LocalizaComprovante does.
  const bool temTextos = m_complemento.aberta() && !m_complemento.vazia();
  CarregaTextos(comprovante, temTextos ? &m_complemento : nullptr);
}

void TColecaoComprovantePJ::SetLeituraOrdenada(bool ordenada) {
  // Turning off, or having no declaration, drops both readers; a later turn-on creates fresh ones
  // that start again from the first company.
  if (!ordenada || !m_declaracao) {
    m_descricoesEmOrdem.reset();
    m_textosEmOrdem.reset();
    return;
  }
  // Already on: the readers and their position are kept instead of restarting the walk.
  if (m_descricoesEmOrdem) return;
  m_descricoesEmOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), kNrPj);
  // Only the columns DescreveLinha reads, sorted by company, then code and month.
  Prepara(m_descricoesEmOrdem->Consulta(), QStringLiteral("SELECT C.NR_PJ, C.COD_RETENCAO, C.MES, C.NAT_RENDIMENTO "
                                                          "FROM COMPROVANTES_PJ C ORDER BY C.NR_PJ, C.COD_RETENCAO, C.MES"));
  m_textosEmOrdem = std::make_unique<LeituraPorBeneficiario>(QString(), kNrPj);
  Prepara(m_textosEmOrdem->Consulta(),
          QStringLiteral("SELECT C.NR_PJ, C.INFO_COMPL, C.INFO_COMPL_IN4 FROM COMPROVANTES_PJ_COMPL C ORDER BY C.NR_PJ"));
}

bool TColecaoComprovantePJ::ExisteLinha(const TComprovantePJ& comprovante, int indice) {
  // deNovo false reuses the list already open for this company, so GravaComprovante's loop opens
  // it once per company rather than once per row.
  if (!AbreLista(kNrPj, comprovante, false)) return false;
  const TRendimentoMensalPJ& linha = comprovante.GetLinha(indice);
  // Searches the loaded rows for the code and month pair, with month 3 looked up as the same text
  // the save writes.
  return m_consultaLista.localiza(QStringLiteral("COD_RETENCAO;MES"), {linha.GetCodigo(), Mes(linha.GetMes())});
}

void TColecaoComprovantePJ::GravaComprovante(TComprovantePJ& comprovante) {
  if (!PodeGravar(comprovante)) return;
  const QString numero = comprovante.GetBeneficiario().GetBase();
  bd::Procedimento& p = *m_procedimento;
  // A failed procedure ends the loop and leaves later changed rows unsaved; the texts below are
  // still sent.
  bool gravou = true;
  for (int i = 0; gravou && i < comprovante.GetQuantidadeLinhas(); ++i) {
    TRendimentoMensalPJ& linha = comprovante.GetLinha(i);
    if (!linha.GetModificado()) continue;
    const bool padrao = linha.UsaDescricaoPadrao();
    // A row back on its code's own description with nothing stored needs no call; one with a
    // stored row goes with EXCLUIR 1.
    if (!ExisteLinha(comprovante, i) && padrao) continue;
    p.param(QStringLiteral("EXCLUIR"), padrao ? 1 : 0);
    p.param(kNrPj, numero);
    p.param(QStringLiteral("COD_RETENCAO"), linha.GetCodigo());
    p.param(QStringLiteral("MES"), Mes(linha.GetMes()));
    // Only the first 100 characters of the description are sent.
    p.param(QStringLiteral("NAT_RENDIMENTO"), linha.GetDescricao().left(100));
    gravou = ExecutaConfirmando(p);
  }
  // What was just stored is read again by the next look-up.
  m_consultaLista.fecha();
  // Runs whether or not any row was saved; an empty text goes as a database null.
  m_procComplemento->param(kNrPj, numero);
  m_procComplemento->param(QStringLiteral("INFO_COMPL"), TextoOuNulo(comprovante.GetInfoComplementar().GetValor()));
  m_procComplemento->param(QStringLiteral("INFO_COMPL_IN4"), TextoOuNulo(comprovante.GetInfoComplementarIn4().GetValor()));
  ExecutaConfirmando(*m_procComplemento);
}

void TColecaoComprovantePJ::ExcluiComprovante(const TBeneficiarioTolv& beneficiario) {
  // The number goes in the NR_PJ parameter of the delete procedure prepared by the constructor.
  ExcluiDoBeneficiario(kNrPj, beneficiario);
}
