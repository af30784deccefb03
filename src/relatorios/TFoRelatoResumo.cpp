/*
 * Builds the one-page-flow summary of a declaration. Monta reads every total once into m_dados,
 * then lays out the page header and footer, a detail band with the declarant's number and name,
 * and child bands for the quantity table, the revenue codes and three columns of paid amounts.
 * Sub-details then print the fund block, one block per court kind, one per kind of income received
 * cumulatively, the payments abroad and the health plans. Each sub-detail's "next" predicate
 * advances a counter or flag held in the object, and Reinicia clears them so the next pass starts
 * again from the first block.
 */
#include "relatorios/TFoRelatoResumo.h"

#include <algorithm>
#include <functional>

#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Ni.h"
#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/BlocosRelatorio.h"
#include "relatorios/LeituraRelatoResumo.h"
#include "relatorios/SomasRelatorio.h"

using relatorio::Banda;
using relatorio::FonteRelatorio;
using namespace SomasRelatorio;
namespace B = BlocosRelatorio;

TFoRelatoResumo::TFoRelatoResumo(TColecaoTolv& indice)
    : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoResumo"), QStringLiteral("Resumo da declaração"),
                                    QPageLayout::Portrait, false, false}) {}

// Each row is a caption and up to two counts; the rows built with empty counts and a trailing true
// stand as captions alone. For a CPF declarant only the declarant's rows, the abroad row and the
// health-plan row are added, since funds, courts and court RRA are filled only for other
// declarants.
Banda& TFoRelatoResumo::MontaQuantidades(Banda& banda) {
  const Dados& d = m_dados;
  const bool pessoa = TipoNi() == kNiCpf;
  std::vector<B::Quantidade> linhas;
  linhas.push_back({QStringLiteral("Declarante"), QString(), QString(), true});
  linhas.push_back({QStringLiteral("Beneficiários"), QString(), Quantidade(d.beneficiariosDeclarante)});
  linhas.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(), Quantidade(d.rraDeclarante)});
  if (!pessoa) {
    linhas.push_back({QStringLiteral("Fundos ou clubes de investimento"), Quantidade(d.fundos),
                      Quantidade(d.linhasFundos)});
    linhas.push_back({QStringLiteral("Justiça"), QString(), QString(), true});
    const char* const kJustica[] = {"Federal", "Trabalho", "Estadual/Distrito Federal"};
    // kJustica is read in the same order as d.processos and d.linhasProcessos, so kJustica[k]
    // labels the counts at index k.
    for (size_t k = 0; k < 3; ++k)
      linhas.push_back({QString::fromUtf8(kJustica[k]), Quantidade(d.processos[k]), Quantidade(d.linhasProcessos[k])});
    linhas.push_back({QStringLiteral("Rendimentos recebidos acumuladamente"), QString(), Quantidade(d.rraJustica)});
  }
  linhas.push_back({QStringLiteral("Pagamento a residentes ou domiciliados no exterior"),
                    Quantidade(d.pagamentosExterior), Quantidade(d.beneficiariosExterior)});
  // Holders and dependents are summed before formatting, so one figure prints; e.g. 3 holders and
  // 5 dependents give the quantity of 8 followed by the suffix.
  linhas.push_back({QStringLiteral("Plano privado de assistência a saúde"), Quantidade(d.operadoras),
                    Quantidade(d.titulares + d.dependentes) + QStringLiteral(" (titulares/dependentes)")});
  B::TabelaQuantidades(banda, Relatorio().areaUtil().width(), linhas);
  return banda;
}

void TFoRelatoResumo::Monta() {
  // Must run before any band is built: every field and predicate below reads m_dados, and the CPF
  // test decides which parts LeituraRelatoResumo fills.
  m_dados = LeituraRelatoResumo::Le(Leitura(), TipoNi() == kNiCpf, Tolv().GetInCopa());
  relatorio::Relatorio& rel = Relatorio();
  const qreal largura = rel.areaUtil().width();
  MontaCabecalho({TextosRelatorio::RegraEvento::A, false, false});
  B::RodapeDecimoTerceiro(MontaRodape(), largura, [] { return true; });

  // Titulo and CabecalhoNome: the declarant, the name's first 80 characters, then the rest; a
  // part too long for its line at 9 points prints smaller.
  Banda& titulo = rel.detalhe();
  const QString nome = NomeDeclarante();
  titulo.setFonte(FonteRelatorio(9, true));
  titulo.texto(QRectF(0, 2, 50, 16), TextosRelatorio::TituloNumero(TipoNi(), true));
  titulo.texto(QRectF(0, 20, 120, 16), TextosRelatorio::TituloNome(TipoNi(), true));
  titulo.setFonte(FonteRelatorio(9));
  titulo.texto(QRectF(50, 2, 150, 16), NiDeclarante());
  // The band's height is 20 for the label row's offset, plus the height TextoLongo reports for the
  // first 80 characters of the name, plus 2 of margin.
  titulo.setAltura(20 + B::TextoLongo(titulo, QRectF(120, 20, largura - 120, 16), nome.left(80), FonteRelatorio(9)) + 2);
  // A name over 80 characters continues in its own child band; e.g. a 100-character name puts
  // characters 80 to 99 on the next line.
  if (nome.size() > 80) {
    Banda& resto = titulo.adicionaFilha(0);
    resto.setAltura(B::TextoLongo(resto, QRectF(120, 0, largura - 120, 16), nome.mid(80), FonteRelatorio(9)) + 2);
  }
  MontaQuantidades(titulo.adicionaFilha(0));
  Banda& codigos = titulo.adicionaFilha(0);
  B::Titulo(codigos, largura, QStringLiteral("Códigos de receita"));
  codigos.setFonte(FonteRelatorio(9));
  QString lista;
  // Codes are joined with a space after each one; the memo wraps and grows, so a long list takes
  // more lines than the 42 set as the band height.
  for (const QString& c : m_dados.codigos) lista += c + u' ';
  relatorio::ItemBanda& memo = codigos.texto(QRectF(0, 22, largura, 16), lista, Qt::AlignLeft | Qt::AlignTop);
  memo.quebraLinha = memo.cresce = true;
  codigos.setAltura(42);
  Banda& valores = titulo.adicionaFilha(0);
  B::Titulo(valores, largura, QStringLiteral("Valores pagos"));
  // The exempt captions are the longest: their column is the widest, each amount box as wide as
  // the largest total.
  const qreal primeira = largura * 0.305, segunda = largura * 0.295;
  // With a usable width of 1000, the columns start at 0, 305 and 600, their amount boxes 299, 289
  // and 400 wide; the band takes the tallest column's height.
  qreal altura = 0;
  altura = std::max(altura, B::Coluna(valores, 0, 22, primeira - 6, QStringLiteral("Rendimentos"), m_dados.rendimentos));
  altura = std::max(altura, B::Coluna(valores, primeira, 22, segunda - 6, QStringLiteral("Tribut. com exig. suspensa"),
                                      m_dados.suspensos));
  altura = std::max(altura, B::Coluna(valores, primeira + segunda, 22, largura - primeira - segunda,
                                      QStringLiteral("Rendimentos isentos"), m_dados.isentos));
  valores.setAltura(22 + altura + 6);

  // Builds a repeating sub-detail: `proximo` decides whether another block prints, `atuais` gives
  // that block's pairs at print time, and `valores` serves only for its size, which fixes how many
  // amount rows are laid out now. That is why the court and RRA blocks pass fixed-size model
  // vectors (18 and 8 entries) instead of data that changes per block. Height is 22 + kLinha × n +
  // 6.
  auto bloco = [&](const std::function<bool()>& proximo, const std::function<QString()>& titulo,
                   const std::vector<Par>* valores, const std::function<const std::vector<Par>&()>& atuais) {
    relatorio::SubDetalhe& s = rel.adicionaSubDetalhe(proximo);
    Banda& b = s.detalhe();
    b.setFundo(QColor());
    B::TituloCampo(b, largura, titulo);
    const size_t n = valores ? valores->size() : 0;
    B::ColunaCampos(b, 0, 22, largura / 2, n, atuais);
    B::AjustaQuantias(b);
    b.setAltura(22 + B::kLinha * qreal(n) + 6);
    return &s;
  };
  // BandaFundo: once, for a company declarant.
  bloco([this] { return !m_dados.fundo.empty() && !std::exchange(m_fundo, true); },
        [] { return QStringLiteral("Fundos ou clubes de investimento"); }, &m_dados.fundo,
        [this]() -> const std::vector<Par>& { return m_dados.fundo; });
  // BandaProcesso: one per kind of court.
  static const std::vector<Par> kModeloJustica(18);
  // Post-increment: with two court kinds the predicate yields true, true, false and leaves
  // m_justica at 3, so the callbacks read element m_justica - 1, the block just admitted.
  bloco([this] { return m_justica++ < m_dados.justica.size(); },
        [this] { return m_dados.justica[m_justica - 1].titulo; }, &kModeloJustica,
        [this]() -> const std::vector<Par>& { return m_dados.justica[m_justica - 1].valores; });
  // The RRA blocks always lay out eight rows, whatever each block's own vector holds.
  static const std::vector<Par> kModeloRra(8);
  bloco([this] { return m_rra++ < m_dados.rra.size(); }, [this] { return m_dados.rra[m_rra - 1].titulo; },
        &kModeloRra, [this]() -> const std::vector<Par>& { return m_dados.rra[m_rra - 1].valores; });
  // BandaRemessa under its heading. Each heading stays on the page of its first row.
  relatorio::SubDetalhe& exterior = rel.adicionaSubDetalhe([this] { return m_exterior++ < m_dados.exterior.size(); });
  exterior.cabecalho().setMantemComSeguinte(true);
  B::Titulo(exterior.cabecalho(), largura, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"));
  B::Colunas(exterior.cabecalho(), 22, largura,
             {QStringLiteral("Beneficiário"), QStringLiteral("Quantidade"), QStringLiteral("Valor pago"),
              QStringLiteral("IRRF")},
             true);
  exterior.cabecalho().setAltura(40);
  // Column 0 is the block's title, columns 1 to 3 are the second members of valores[0] to
  // valores[2], so each abroad block must carry at least three pairs.
  B::ColunasCampos(exterior.detalhe(), 0, largura, 4, [this](int i) {
    const Bloco& b = m_dados.exterior[m_exterior - 1];
    return i == 0 ? b.titulo : b.valores[size_t(i - 1)].second;
  });
  B::AjustaQuantias(exterior.detalhe());
  exterior.detalhe().setAltura(B::kLinha + 2);
  // QRSubDetail1: the health plans, once.
  relatorio::SubDetalhe& saude = rel.adicionaSubDetalhe([this] { return !std::exchange(m_saude, true); });
  saude.cabecalho().setMantemComSeguinte(true);
  B::Titulo(saude.cabecalho(), largura, QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"));
  saude.cabecalho().setAltura(22);
  B::ColunaCampos(saude.detalhe(), 0, 2, largura / 2 + 60, m_dados.saude.size(),
                  [this]() -> const std::vector<Par>& { return m_dados.saude; });
  B::AjustaQuantias(saude.detalhe());
  saude.detalhe().setAltura(B::kLinha * qreal(m_dados.saude.size()) + 8);
}

// Without this reset the post-increment predicates would stay false and the exchanged flags true,
// and the next pass would print no blocks.
void TFoRelatoResumo::Reinicia() {
  m_justica = m_rra = m_exterior = 0;
  m_fundo = m_saude = false;
}
