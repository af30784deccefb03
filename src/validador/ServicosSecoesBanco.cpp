#include "validador/ServicosSecoesBanco.h"

#include "secoes/ConversaoRemessa.h"
#include "secoes/TzuqConsultasRemessaCache.h"
#include "secoes/TzuqDeclaracaoRemessa.h"
#include "secoes/TzuqRemessa.h"
#include "secoes/TzuqValorRemessa.h"
#include "validador/ISondasBanco.h"

namespace {

ResultadoSecao Resultado(const TzuqErro* erro) {
  if (!erro) return {};
  return {erro->Codigo(), erro->Mensagem()};
}

}  // namespace

// One beneficiary and one payment for the whole run, refilled with what the file gave before
// each question, as the verification fills them from what is stored.
struct ServicosSecoesBanco::Secoes {
  TzuqRemessa remessa;
  TzuqValorRemessa valor;

  Secoes() {
    // The template's tables, read once: a declaration being imported has no tables of its own
    // yet, and a question per payment must not cost a statement.
    remessa.SetConsultas(&TzuqConsultasRemessaCache::Instancia());
    valor.SetRemessa(&remessa);
  }

  // Runs `regra` on the beneficiary as it will be stored (TREM_IN_TIPO_BENEFICIARIO,
  // TREM_CD_PAIS), under the run's declaration.
  template <class Regra>
  ResultadoSecao Pergunta(const DadosRemessa& dados, TTolv& declaracao, Regra&& regra) {
    TzuqDeclaracaoRemessa daDeclaracao(declaracao);
    remessa.SetInTipoBeneficiario(dados.tipoBeneficiario ? QString::number(dados.tipoBeneficiario) : QString());
    int pais = 0;
    remessa.SetCdPais(ConversaoRemessa::TentaInteiro(dados.codigoPais, pais) ? QString::number(pais)
                                                                             : dados.codigoPais);
    remessa.SetDeclaracao(&daDeclaracao);
    const ResultadoSecao r = Resultado(regra());
    remessa.SetDeclaracao(nullptr);
    return r;
  }
};

ServicosSecoesBanco::ServicosSecoesBanco() : m_secoes(std::make_unique<Secoes>()) {}

ServicosSecoesBanco::~ServicosSecoesBanco() = default;

ResultadoSecao ServicosSecoesBanco::ValidaPais(const QString& pais) {
  TzuqRemessa& remessa = m_secoes->remessa;
  remessa.SetCdPais(pais);
  return Resultado(remessa.ValidaCampo(TzuqRemessa::kPaisEmCache));
}

ResultadoSecao ServicosSecoesBanco::ValidaRelacao(const DadosRemessa& dados, TTolv& declaracao,
                                                  const QString& relacao) {
  return m_secoes->Pergunta(dados, declaracao, [&] {
    m_secoes->remessa.SetCdRelFonteBeneficiario(relacao);
    return m_secoes->remessa.ValidaCampo(TzuqRemessa::kRelacao);
  });
}

bool ServicosSecoesBanco::RelacaoExiste(const QString& relacao) {
  return m_secoes->remessa.GetConsultas().ExisteRelacao(relacao);
}

ResultadoSecao ServicosSecoesBanco::ValidaCodigoReceita(const DadosRemessa& dados, TTolv& declaracao,
                                                        const QString& codigo) {
  return m_secoes->Pergunta(dados, declaracao, [&] {
    m_secoes->valor.SetCdRetencao(codigo);
    return m_secoes->valor.ValidaCampo(TzuqValorRemessa::kCdRetencaoImportado);
  });
}

ResultadoSecao ServicosSecoesBanco::ValidaTipoRendimento(const DadosRemessa& dados, TTolv& declaracao,
                                                         const QString& codigoReceita, const QString& tipo) {
  return m_secoes->Pergunta(dados, declaracao, [&] {
    m_secoes->valor.SetCdRetencao(codigoReceita);
    m_secoes->valor.SetCdTipoRendimento(tipo);
    return m_secoes->valor.ValidaCampoSemExcecao(TzuqValorRemessa::kTipoRendimentoEmCache);
  });
}

ResultadoSecao ServicosSecoesBanco::ValidaFormaTributacao(const QString& forma, const QString& irrf) {
  TzuqValorRemessa& valor = m_secoes->valor;
  valor.SetCdFormaTributacao(forma);
  valor.SetVlIrrf(irrf);
  return Resultado(valor.ValidaCampoSemExcecao(TzuqValorRemessa::kFormaTributacaoImportada));
}

bool ServicosSecoesBanco::ExisteRra() { return m_sondas && m_sondas->ExisteRra(); }

bool ServicosSecoesBanco::RraJaExiste(const DadosRra& item) { return m_sondas && m_sondas->RraJaExiste(item); }
