#include "relatorios/TFoRelatoGerencial.h"

#include <algorithm>
#include <exception>

#include "nucleo/modelo/TTolv.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/LeituraRelatoGerencial.h"
#include "relatorios/SomasRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
namespace B = BlocosRelatorio;

namespace {

// Clears a band rebuilt for each declaration.
void Limpa(Banda& banda) {
  banda.itens().clear();
  banda.setAltura(0);
}

}  // namespace

TFoRelatoGerencial::TFoRelatoGerencial(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoGerencial"), QStringLiteral("Relatório gerencial"),
                                    QPageLayout::Portrait, false, false, false}) {}

void TFoRelatoGerencial::ImprimirRelatorioGerencial(TColecaoTolv& indice, bool visualiza, const PedidoExecucao& pedido) {
  const TTolv nenhuma;
  ExecutaRelatorio<TFoRelatoGerencial>(pedido, nenhuma, indice, visualiza);
}

bool TFoRelatoGerencial::LeDeclaracao(const QString& chave, Bloco& bloco) {
  QString falha;
  if (LeituraRelatoGerencial::Le(Indice(), chave, bloco, falha, ApostrofoViraBranco())) return true;
  if (!falha.isEmpty()) Avisa().Exibe(falha, TipoAviso::Erro);
  return false;
}

void TFoRelatoGerencial::Monta() {
  m_chaves = LeituraRelatoGerencial::Chaves();
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  // QRBCabecPagina: the logo and the title.
  Banda& cabecalho = rel.cabecalhoPagina();
  const QImage logo = LogoRelatorio();
  if (!logo.isNull() && logo.height() > 0) cabecalho.imagem(QRectF(0, 0, 40.0 * logo.width() / logo.height(), 40), logo);
  cabecalho.setFonte(FonteRelatorio(14, true));
  cabecalho.texto(QRectF(0, 0, largura, 40), GetModelo().titulo, Qt::AlignCenter);
  cabecalho.linha(QPointF(0, 44), QPointF(largura, 44));
  cabecalho.setAltura(50);
  B::RodapeDecimoTerceiro(MontaRodape(false), largura, [] { return true; });

  // A declaration that cannot be read ends the report there, its pages kept: the user is told
  // which file failed and prints again once it is mended. One past the largest amount ends it
  // there too, its last page finished, and then fails it: what was made is marked incomplete.
  rel.proximoRegistro = [this, &rel] {
    if (m_proxima >= m_chaves.size()) return false;
    try {
      if (LeDeclaracao(m_chaves[m_proxima++], m_atual)) return true;
    } catch (const SomasRelatorio::ESomaRelatorio&) {
      rel.encerraComFalha(std::current_exception());
    }
    m_proxima = int(m_chaves.size());
    return false;
  };
  rel.setImprimeSeVazio(false);
  // QRBand1: the declarant and the quantities. The declarant's number, then its name in a band
  // of its own that grows with the name's lines, then the rest of the block below it.
  const qreal kTitulo = 290;
  Banda& declaracao = rel.detalhe();
  // The declarant's number and name never end a page without the figures below them.
  declaracao.setMantemComSeguinte(true);
  declaracao.antesDeImprimir = [this, &declaracao, largura, kTitulo] {
    Limpa(declaracao);
    const B::Par& numero = m_atual.declarante.front();
    declaracao.setFonte(FonteRelatorio(8, true));
    declaracao.texto(QRectF(0, 4, kTitulo, B::kLinha), numero.first);
    declaracao.setFonte(FonteRelatorio(8));
    declaracao.texto(QRectF(kTitulo, 4, largura - kTitulo, B::kLinha), numero.second);
    declaracao.setAltura(4 + B::kLinha);
    return true;
  };
  Banda& nome = declaracao.adicionaFilha(B::kLinha);
  nome.setMantemComSeguinte(true);
  nome.setFonte(FonteRelatorio(8, true));
  nome.campo(QRectF(0, 0, kTitulo, B::kLinha), [this] { return m_atual.declarante[1].first; },
             Qt::AlignLeft | Qt::AlignTop);
  nome.setFonte(FonteRelatorio(8));
  relatorio::ItemBanda& valorNome = nome.campo(QRectF(kTitulo, 0, largura - kTitulo, B::kLinha),
                                              [this] { return m_atual.declarante[1].second; },
                                              Qt::AlignLeft | Qt::AlignTop);
  valorNome.quebraLinha = valorNome.cresce = true;
  Banda& dados = declaracao.adicionaFilha(0);
  dados.antesDeImprimir = [this, &dados, largura, kTitulo] {
    Limpa(dados);
    qreal y = 0;
    for (size_t i = 2; i < m_atual.declarante.size(); ++i) {
      const B::Par& par = m_atual.declarante[i];
      dados.setFonte(FonteRelatorio(8, true));
      dados.texto(QRectF(0, y, kTitulo, B::kLinha), par.first);
      // A responsible person's name smaller, or over more lines, when long.
      y += B::TextoLongo(dados, QRectF(kTitulo, y, largura - kTitulo, B::kLinha), par.second, FonteRelatorio(8));
    }
    Banda tabela(Banda::Tipo::Filha, 0);
    B::TabelaQuantidades(tabela, largura, m_atual.quantidades);
    for (relatorio::ItemBanda item : tabela.itens()) {
      item.area.translate(0, y);
      dados.itens().push_back(item);
    }
    dados.setAltura(y + tabela.altura());
    return true;
  };
  // qrchldbndChildBand1 to 5: each block on its own condition, one under the other.
  auto filha = [&](std::function<void(Banda&)> monta) -> Banda& {
    Banda& b = declaracao.adicionaFilha(0);
    b.antesDeImprimir = [&b, monta] {
      Limpa(b);
      monta(b);
      return b.altura() > 0;
    };
    return b;
  };
  // The "R$" of the declaration's amounts in one column: before the widest amount of the block.
  auto coluna = [this, largura](Banda& b, qreal x, qreal y, const QString& titulo, const std::vector<B::Par>& pares) {
    qreal maisLarga = 0;
    for (const auto* lista : {&m_atual.totais, &m_atual.suspensos, &m_atual.compensacao, &m_atual.exterior, &m_atual.saude})
      for (const B::Par& par : *lista) maisLarga = std::max(maisLarga, B::LarguraTexto(FonteRelatorio(8), par.second));
    return B::Coluna(b, x, y, largura / 2 - 10, titulo, pares, true, maisLarga);
  };
  filha([this, coluna, largura](Banda& b) {
    const qreal h = std::max(coluna(b, 0, 4, QStringLiteral("Totais"), m_atual.totais),
                             coluna(b, largura / 2, 4, QStringLiteral("Tributação com exigibilidade suspensa"),
                                    m_atual.suspensos));
    b.setAltura(h + 8);
  });
  filha([this, coluna](Banda& b) {
    b.setAltura(coluna(b, 0, 2, QStringLiteral("Compensação de imposto por decisão judicial"), m_atual.compensacao) + 4);
  });
  filha([this, coluna](Banda& b) {
    if (m_atual.temExterior)
      b.setAltura(
          coluna(b, 0, 2, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), m_atual.exterior) + 4);
  });
  filha([this, coluna](Banda& b) {
    if (m_atual.temSaude) b.setAltura(coluna(b, 0, 2, QStringLiteral("Operadoras - Plano de saúde"), m_atual.saude) + 4);
  });
  // The codes, always.
  filha([this, largura](Banda& b) {
    B::Titulo(b, largura, QStringLiteral("Códigos de receita"));
    b.setFonte(FonteRelatorio(8));
    relatorio::ItemBanda& c = b.texto(QRectF(0, 22, largura, B::kLinha), m_atual.codigos, Qt::AlignLeft | Qt::AlignTop);
    c.quebraLinha = c.cresce = true;
    b.setAltura(22 + B::kLinha + 2);
  });
  // The rule that ends the declaration's block, under however many lines the codes took.
  Banda& fim = declaracao.adicionaFilha(6);
  fim.linha(QPointF(0, 2), QPointF(largura, 2));
}

void TFoRelatoGerencial::Reinicia() { m_proxima = 0; }
