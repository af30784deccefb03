/*
 * Builds one INCLUI_ATU_RRA_ITEM call from a run of lines. An RRA line keeps the process and the
 * lawyer in members, a BPFRRA line writes those members together with the beneficiary into the
 * call, and each twelve-month value line fills one series. Grava runs the call only if a BPFRRA
 * line came since the last reset, raises the counter chosen by the justice kind, and then resets.
 * The override of ReiniciaParametros clears only m_temItem, so the RRA members carry over to every
 * item until the next RRA line.
 */
#include "validador/TRegistroRraItem.h"

#include "nucleo/colecoes/ColunasMeses.h"
#include "plataforma/bd/Procedimento.h"
#include "validador/TArquivoDados.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

using enum TTipoRegistro;

namespace {
// Column stems indexed by SerieRra. ColunaMes expands each stem into twelve month columns.
constexpr const char* kSeriesRra[TRegistroRraItem::kSeries] = {"VL_RENDIME",    "VL_RETIDO",   "VL_DEDUCAO_PO",
                                                                "VL_DEDUCAO_PA", "VL_MOLESTIA", "VL_CUSTAS",
                                                                "QTDE_MESES"};
}  // namespace

TRegistroRraItem::TRegistroRraItem(TDataAccess& banco, TArquivoDados& dados) : TRegistroTransferObject(banco, dados) {
  m_proc1 = Prepara("INCLUI_ATU_RRA_ITEM");
  static constexpr const char* kNomes[kCampos] = {
      "RRA_ITEM_ID", "ACAO",         "IN_TIPO_RRA", "IN_PF_PJ",          "NR_PF_PJ",    "NM_NM_EMPR", "NATUREZA",
      "RRA_PROCESSO", "IN_MOLESTIA", "DATA_LAUDO",  "IN_PF_PJ_ADVOGADO", "NR_ADVOGADO", "NM_ADVOGADO"};
  m_campo = Entradas(*m_proc1, kNomes);
  // Each month column is resolved to a position once here, so Preenche and PreencheMeses write by
  // position.
  for (size_t s = 0; s < kSeries; ++s)
    for (size_t m = 0; m < 12; ++m)
      m_serie[s][m] = m_proc1->posicaoEntrada(ColunaMes(QString::fromLatin1(kSeriesRra[s]), m));
  // Every month of every series is stored (a month the file leaves empty is 0), and an item
  // without report the date that stands for none.
  for (const auto& serie : m_serie)
    for (const int posicao : serie) Inicial(*m_proc1, posicao, 0);
  Inicial(*m_proc1, m_campo[kDataLaudo], ValoresImportacao::kSemData);
  SetTiposRegistro(TiposDe({IDREC, RRA, BPFRRA, RTRT, RTPO, RTPA, RTIRF, RIMOG, DAJUD, QTMESES}));
  ReiniciaParametros();
}

void TRegistroRraItem::ReiniciaParametros() {
  TRegistroTransferObject::ReiniciaParametros();
  m_temItem = false;
}

void TRegistroRraItem::Preenche(const TLinhaI& linha) {
  bd::Procedimento& p = *m_proc1;
  switch (linha.GetTipo()) {
    case RRA: {
      // Until an RRA line is read, items are sent with action 0.
      m_acao = 1;
      m_tipoJustica = linha.Item(1).toString();
      m_processo = linha.Item(2).toString();
      m_niAdvogado = linha.Item(4).trimmed().toString();
      // The lawyer of this line: its own kind, else the length of its number; never the kind of
      // another process of the file.
      const QStringView tipo = linha.Item(3);
      // The kind on the line wins when it is 1 or 2. Otherwise the length of the number decides:
      // 11 characters gives 1 and 14 gives 2, so a blank kind with a 14-digit number becomes 2.
      // Any other length leaves the kind empty.
      if (tipo == u"1" || tipo == u"2")
        m_tipoAdvogado = tipo.toString();
      else if (m_niAdvogado.size() == 11)
        m_tipoAdvogado = QStringLiteral("1");
      else if (m_niAdvogado.size() == 14)
        m_tipoAdvogado = QStringLiteral("2");
      else
        m_tipoAdvogado.clear();
      // The number is reduced as a person's only for kind 1, so an empty kind takes the non-person
      // form.
      m_baseAdvogado = ValoresImportacao::Base(m_niAdvogado, m_tipoAdvogado == u"1").toString();
      m_nomeAdvogado = linha.Item(5).trimmed().toString();
      break;
    }
    case BPFRRA: {
      m_temItem = true;
      p.defineTexto(m_campo[kAcao], QString::number(m_acao));
      p.defineTexto(m_campo[kTipoRra], m_tipoJustica);
      // No process is null, as the editor stores it: the equivalence test compares them so.
      TextoOuNulo(p, m_campo[kProcesso], m_processo);
      // An empty or "0" lawyer number sends all three lawyer inputs as null, whatever the RRA line
      // held.
      if (!m_niAdvogado.isEmpty() && m_niAdvogado != u"0") {
        p.defineTexto(m_campo[kTipoAdvogado], m_tipoAdvogado);
        p.defineTexto(m_campo[kNumeroAdvogado], m_baseAdvogado);
        p.defineTexto(m_campo[kNomeAdvogado], m_nomeAdvogado);
      } else {
        for (Campo c : {kTipoAdvogado, kNumeroAdvogado, kNomeAdvogado}) p.defineNulo(m_campo[c]);
      }
      // Justice kind 1 counts as a declarant item and any other kind as a process item. Grava
      // raises the counter chosen here.
      m_contador = m_tipoJustica == u"1" ? &m_dados.Contagem.RraDeclarante : &m_dados.Contagem.RraProcesso;
      p.defineNulo(m_campo[kId]);
      p.defineTexto(m_campo[kTipoNi], u"1");
      p.defineTexto(m_campo[kNumero], ValoresImportacao::Base(linha.Item(1), true));
      p.defineTexto(m_campo[kNome], linha.Item(2).trimmed());
      p.defineTexto(m_campo[kNatureza], linha.Item(3));
      // A report date in item 4 marks the item S. A later RIMOG line also sets S, even when there
      // is no date.
      if (!linha.Item(4).isEmpty()) {
        p.defineData(m_campo[kDataLaudo], ValoresImportacao::Data(linha.Item(4)));
        p.defineTexto(m_campo[kInMolestia], u"S");
      } else {
        p.defineTexto(m_campo[kInMolestia], u"N");
      }
      break;
    }
    case RTRT: PreencheMeses(linha, kRendimento); break;
    case RTIRF: PreencheMeses(linha, kRetido); break;
    case RTPO: PreencheMeses(linha, kDeducaoPO); break;
    case RTPA: PreencheMeses(linha, kDeducaoPA); break;
    case RIMOG:
      PreencheMeses(linha, kMolestia);
      p.defineTexto(m_campo[kInMolestia], u"S");
      break;
    case DAJUD: PreencheMeses(linha, kCustas); break;
    case QTMESES: PreencheMeses(linha, kMeses); break;
    default:
      break;
  }
}

void TRegistroRraItem::PreencheMeses(const TLinhaI& linha, SerieRra serie) {
  // Every month, whatever the event's month; an item has no thirteenth value.
  for (int m = 1; m <= 12; ++m) {
    const QStringView texto = linha.Item(m);
    if (texto.isEmpty()) continue;
    // QTDE_MESES goes through Meses and every other series through Valor. Both results are written
    // with defineDezMilesimos.
    const int64_t valor = serie == kMeses ? ValoresImportacao::Meses(texto) : ValoresImportacao::Valor(texto);
    // Line item m lands at index m − 1, so Item(3) goes to the column at index 2.
    m_proc1->defineDezMilesimos(m_serie[size_t(serie)][size_t(m - 1)], valor);
  }
}

void TRegistroRraItem::Grava() {
  // A process whose items were all refused stores nothing.
  if (m_temItem) {
    m_proc1->executa();
    if (m_contador) ++*m_contador;
  }
  // The counter is cleared and the parameters reset even when nothing was stored, so no value of
  // one item reaches the next.
  m_contador = nullptr;
  ReiniciaParametros();
}
