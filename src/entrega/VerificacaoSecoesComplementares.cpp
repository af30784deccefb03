/*
 * Checks two complementary sections: the RRA items of one type, and the remittances with their
 * value lines. VerificaRra loads each row of a joined statement into a single item object made for
 * that type, runs its checks and lists any findings under a title printed once and the
 * beneficiary's line. VerificaRemessas passes each remittance and its values, as the DAO walks
 * them, to a PercursoRemessas that validates and lists them the same way. Both add to the caller's
 * counter and clear its clean flag on the first finding.
 */
#include "entrega/VerificacaoSecoesComplementares.h"

#include <span>

#include "entrega/IQuadroSecoes.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Consulta.h"
#include "secoes/TRraTipoFactory.h"
#include "secoes/TzuqConsultasRemessaBanco.h"
#include "secoes/TzuqDeclaracaoRemessa.h"
#include "secoes/TzuqRemessa.h"
#include "secoes/TzuqRemessaDAO.h"
#include "secoes/TzuqRra.h"
#include "secoes/TzuqRraDAO.h"
#include "secoes/TzuqValorRemessa.h"

namespace {

constexpr int kIntervaloContador = 100;
constexpr uint8_t kErro = 1;
constexpr uint8_t kObjetoRemessa = 7;
constexpr uint8_t kObjetoValorRemessa = 8;

// The item's columns and its two names under the names the item's loader reads.
const char* const kItensRra = R"(
SELECT RRA.*, BEN1.NM_NM_EMPR AS NM_NM_EMPR, BEN2.NM_NM_EMPR AS NM_NM_EMPR_ADVOGADO
FROM RRA_ITEM RRA
LEFT JOIN BENEFICIARIOS BEN1 ON BEN1.IN_PF_PJ = RRA.IN_PF_PJ AND BEN1.NR_PF_PJ = RRA.NR_PF_PJ
LEFT JOIN BENEFICIARIOS BEN2 ON BEN2.IN_PF_PJ = RRA.IN_PF_PJ_ADVOGADO AND BEN2.NR_PF_PJ = RRA.NR_ADVOGADO
WHERE RRA.IN_TIPO_RRA = :TIPO
ORDER BY RRA.RRA_ITEM_ID
)";

// Example: counts 100 and 200 are shown, but 150 only if that item had findings; the caller's
// final SetVerificados shows the rest.
void Mostra(IQuadroSecoes& v, int contador, bool achou) {
  if (achou || contador % kIntervaloContador == 0) v.SetVerificados(contador);
}

}  // namespace

QString ConsultaItensRra() { return QString::fromLatin1(kItensRra); }

void VerificaRra(TTolv& declaracao, int tipo, TErros& erros, IQuadroSecoes& verificacao, int& contador,
                 bool& limpo) {
  bd::Consulta q(declaracao.GetTransacaoDeclaracao(), ConsultaItensRra());
  q.param(QStringLiteral("TIPO"), QString::number(tipo));
  q.abre();
  TzuqRraDAO& leitor = TzuqRraDAO::DaDeclaracao(declaracao);
  // One item object is built for the type and reused: CarregaItem reloads it on each row.
  std::unique_ptr<TzuqRra> item = TRraTipoFactory::CriaRraSemDeclaracao(uint8_t(tipo));
  item->SetTolv(&declaracao);
  bool tituloListado = false;
  erros.Limpa();
  for (; !q.eof() && !verificacao.GetParado(); q.proximo()) {
    leitor.CarregaItem(q, *item);
    item->VerificaItem(erros);
    item->VerificaConsistencia(erros);
    // Each item is counted, with or without findings.
    ++contador;
    const bool achou = erros.GetQuantidade() > 0;
    if (achou) {
      limpo = false;
      if (!tituloListado) {
        tituloListado = true;
        verificacao.IncluiTituloRra(tipo);
      }
      // Each item with findings gets a line with the beneficiary's formatted number and name
      // before its findings.
      verificacao.IncluiBeneficiarioRra(item->GetBeneficiario().GetNiFormatado() + QStringLiteral(" - ") +
                                        item->GetBeneficiario().GetNome().GetValor());
      verificacao.IncluiErros(erros);
      erros.Limpa();
    }
    Mostra(verificacao, contador, achou);
    verificacao.ProcessaEventos();
  }
  q.fecha();
  verificacao.SetVerificados(contador);
}

namespace {

class PercursoRemessas {
 public:
  PercursoRemessas(TErros& erros, IQuadroSecoes& verificacao, int& contador, bool& limpo)
      : m_erros(erros), m_v(verificacao), m_contador(contador), m_limpo(limpo) {}

  // The beneficiary line can be printed again for each remittance, but the section title only once
  // per walk.
  void Remessa(TzuqRemessa& remessa, std::span<TzuqValorRemessa> valores) {
    m_beneficiarioListado = false;
    const QString dono = QString::number(remessa.GetId());
    remessa.ValidaTodos();
    // The remittance's own findings keep their extra text, and the field number becomes the quem.
    for (const TzuqErro& e : remessa.GetErros())
      Achado(e.Codigo(), e.TextoExtra(), kObjetoRemessa, dono, QString::number(e.NumeroCampo()));
    Lista(remessa);

    // A remittance with no value lines gets a finding on field 0.
    if (valores.empty()) {
      Achado(Mensagens::kPreenchaRendimentosPagos, {}, kObjetoValorRemessa, dono, QStringLiteral("0"));
      Lista(remessa);
    }
    for (TzuqValorRemessa& valor : valores) {
      // A stop is checked between value lines, so a long remittance can end early.
      if (m_v.GetParado()) break;
      valor.ValidaTodos();
      if (!valor.GetErros().empty()) {
        Cabecalhos(remessa);
        m_v.IncluiTitulo(QStringLiteral("10         Data - ") + valor.GetData());
        // The line's own findings carry only their code.
        for (const TzuqErro& e : valor.GetErros())
          Achado(e.Codigo(), {}, kObjetoValorRemessa, dono, QString::number(e.NumeroCampo()));
        Lista(remessa);
      }
      // Each value line counts as one item and the remittance as one more after them; example:
      // three lines add four.
      ++m_contador;
      Mostra(m_v, m_contador, false);
    }
    ++m_contador;
    m_v.SetVerificados(m_contador);
    m_v.ProcessaEventos();
  }

 private:
  void Achado(uint16_t codigo, const QString& argumentos, uint8_t objeto, const QString& dono,
              const QString& quem) {
    AdicionaPendencia<TErro>(m_erros, codigo, argumentos, kErro, dono, quem, objeto);
  }
  void Cabecalhos(const TzuqRemessa& remessa) {
    m_limpo = false;
    if (!m_tituloListado) {
      m_tituloListado = true;
      m_v.IncluiTituloRemessa();
    }
    if (!m_beneficiarioListado) {
      m_beneficiarioListado = true;
      m_v.IncluiBeneficiarioRemessa(remessa.GetNome().GetValor());
    }
  }
  // Does nothing when there are no findings; the count is shown by Remessa, not here.
  void Lista(const TzuqRemessa& remessa) {
    if (m_erros.GetQuantidade() == 0) return;
    Cabecalhos(remessa);
    m_v.IncluiErros(m_erros);
    m_erros.Limpa();
  }

  TErros& m_erros;
  IQuadroSecoes& m_v;
  int& m_contador;
  bool& m_limpo;
  bool m_tituloListado = false;
  bool m_beneficiarioListado = false;
};

}  // namespace

void VerificaRemessas(TTolv& declaracao, TErros& erros, IQuadroSecoes& verificacao, int& contador,
                      bool& limpo) {
  TzuqDeclaracaoRemessa daDeclaracao(declaracao);
  ConsultasDaVerificacao consultas(TzuqConsultasRemessaBanco::Instancia());
  TzuqRemessa remessa;
  remessa.SetDeclaracao(&daDeclaracao);
  remessa.SetConsultas(&consultas);
  PercursoRemessas percurso(erros, verificacao, contador, limpo);
  erros.Limpa();
  TzuqRemessaDAO remessas;
  // The walk reads ahead; a stop lets the rest go by unchecked.
  remessas.PercorreComValores(remessa, [&](TzuqRemessa& lida, std::span<TzuqValorRemessa> valores) {
    if (!verificacao.GetParado()) percurso.Remessa(lida, valores);
  });
  verificacao.SetVerificados(contador);
}
