/*
 * Adapts an annex's lines collection to the line-walking and line-checking interfaces. The
 * collection loads each row into the one owned line object, and Verifica, GetBeneficiario and
 * SetTipoAnexo all act on whichever row was loaded last.
 */
#include "nucleo/modelo/TLinhasVerificacao.h"

#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"

TLinhasVerificacao::TLinhasVerificacao(TTolv& declaracao, TTolvAnexo& anexo, VerificaLinha verifica)
    : m_colecao(TColecaoTolvItem::CreateVerificacao(declaracao, anexo)),
      m_linha(std::make_unique<TTolvItem>(declaracao, anexo)),
      m_verifica(std::move(verifica)) {
  // Order and list mode are set here, before any load can reach the collection.
  m_colecao->SetOrdem(TColecaoTolvItem::kVerificacao);
  m_colecao->SetModoLista(true);
}

TLinhasVerificacao::~TLinhasVerificacao() = default;

void TLinhasVerificacao::CarregaPrimeiro() { m_colecao->CarregaPrimeiro(*m_linha); }

void TLinhasVerificacao::CarregaProximo() { m_colecao->CarregaProximo(*m_linha); }

bool TLinhasVerificacao::NoFim() { return m_colecao->NoFim(); }

bool TLinhasVerificacao::Vazia() { return m_colecao->Vazia(); }

void TLinhasVerificacao::CarregaItemProcesso(bd::Consulta& linha) { m_colecao->CarregaItemProcesso(*m_linha, linha); }

void TLinhasVerificacao::Verifica(TErros& erros) {
  // Without a callback no check runs and erros is left untouched.
  if (m_verifica) m_verifica(*m_linha, erros);
}

const TContribuinte& TLinhasVerificacao::GetBeneficiario() const { return m_linha->GetBeneficiario(); }

void TLinhasVerificacao::SetTipoAnexo(int16_t tipo) { m_linha->SetLinhaProcesso(tipo); }
