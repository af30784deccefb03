/*
 * Renders the delivery receipt report, and the form built from the same values, into page pictures
 * without any database. Exemplo fills a ResultadoRecibo by hand: the declaration extract with its
 * counts, totals and fund rows, the receipt's authentication and timestamp, a fixed-width notice
 * line that LeAviso parses, and a line that LePendencias parses. Paginas prepares every page of a
 * report and saves one picture per name, stopping when either the pages or the names run out.
 */
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "Telas.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/recibo/RelatorioRecibo.h"
#include "relatorios/recibo/TextosRecibo.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_recibo_testes {

namespace {

// A company's checked receipt with a fine notice and a summons, as the checks leave it.
ResultadoRecibo Exemplo() {
  ResultadoRecibo r;
  ExtratoDeclaracao& e = r.Extrato;
  e.AnoEntrega = QStringLiteral("2014");
  e.AnoCalendario = QStringLiteral("2013");
  e.Exercicio = QStringLiteral("2014");
  // One number and one name fill both the declarant fields and the third-line fields.
  e.NiDeclarante = e.NiTerceiraLinha = QStringLiteral("11444777000161");
  e.PessoaJuridica = true;
  e.Natureza = QStringLiteral("0");
  e.NomeDeclarante = e.NomeTerceiraLinha =
      QStringLiteral("COMPANHIA DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO PLANALTO CENTRAL");
  e.CpfResponsavel = QStringLiteral("529.982.247-25");
  e.NomeResponsavel = QStringLiteral("MARIA DA CONCEIÇÃO SILVA");
  e.DddResponsavel = QStringLiteral("61");
  e.FoneResponsavel = QStringLiteral("33334444");
  e.RamalResponsavel = QStringLiteral("210");
  e.FaxResponsavel = QStringLiteral("33335555");
  e.EmailResponsavel = QStringLiteral("MARIA.SILVA@BOAMESA.COM.BR");
  e.Contagens[ExtratoDeclaracao::BeneficiariosPF] = 1250;
  e.Contagens[ExtratoDeclaracao::BeneficiariosPJ] = 37;
  e.Contagens[ExtratoDeclaracao::BeneficiariosPFFundos] = 4;
  e.Totais[ExtratoDeclaracao::Tributaveis] = Valor::deCentavos(1234567890);
  e.Totais[ExtratoDeclaracao::ImpostoRetido] = Valor::deCentavos(123456789);
  e.Totais[ExtratoDeclaracao::PrevidenciaOficial] = Valor::deCentavos(98765432);
  e.Totais[ExtratoDeclaracao::FundosTributaveis] = Valor::deCentavos(5550000);
  // Seven entries are split into rows of kFundosPorLinha, and a new row starts whenever the index
  // is a multiple of it. With three per row, for example, that gives rows of 3, 3 and 1.
  for (int i = 0; i < 7; ++i) {
    if (i % ExtratoDeclaracao::kFundosPorLinha == 0) e.Fundos.emplace_back();
    e.Fundos.back()[size_t(i % ExtratoDeclaracao::kFundosPorLinha)] =
        QStringLiteral("0%1.444.777/0001-6%2").arg(i + 1).arg(i);
  }
  r.Controle = QStringLiteral("2270759598");
  r.NumeroRecibo = QStringLiteral("22.70.75.95.98-57");
  ReciboEntrega& rec = r.Recibo;
  rec.Autenticacao = QStringLiteral("Q1W2E3R4T5");
  rec.Dia = 15;
  rec.Mes = 3;
  rec.Ano = 2014;
  rec.Hora = 10;
  rec.Minuto = 20;
  rec.Segundo = 30;
  rec.DataRecepcao = QStringLiteral("15/03/2014");
  // A line of spaces of fixed length; the fields below are written into it at their positions.
  QByteArray nc(286, ' ');
  // Positions are 1-based, so poe(3, ...) writes from index 2. replace swaps exactly v.size()
  // bytes, so the line keeps its length as long as each value ends inside it.
  const auto poe = [&nc](int posicao, const QByteArray& v) { nc.replace(posicao - 1, v.size(), v); };
  poe(1, "NC");
  poe(3, "0810100");
  poe(10, "03");
  poe(12, "000000001000000");
  poe(27, "10.000,00 x 3 x 2% x 50%");
  poe(77, "000000000030000");
  poe(92, "5");
  poe(93, "  123456");
  poe(101, "JOAO DA SILVA");
  poe(161, "1");
  poe(162, "2");
  poe(177, "<V01>");
  poe(213, "20140415");
  poe(221, "000000120");
  poe(230, "000000100");
  poe(239, "000002");
  poe(261, "20140430");
  poe(269, "20140410");
  rec.LinhaNC = nc;
  // Called only after LinhaNC is complete, since the notice is read from it.
  rec.LeAviso(true);
  rec.LinhaVC = "VC 220102011;12009;0;0000000000";
  // Likewise called after LinhaVC is set.
  rec.LePendencias();
  return r;
}

// Each page of a report, at its size.
void Paginas(telas::Contexto& ctx, relatorio::Relatorio& rel, const QStringList& nomes) {
  relatorio::PaginasRelatorio paginas;
  rel.preparaTudo(paginas);
  const qreal escala = 1.0;
  // Stops at the shorter of the page count and the name list: extra names go unused and extra
  // pages are not drawn. Pages count from 1 and names from 0.
  for (int p = 1; p <= paginas.quantidade() && p <= nomes.size(); ++p) {
    // Millimetre sheets are turned into pixels at 96 per inch. 96/25.4 is about 3.78, so a 210 mm
    // width becomes about 794 pixels. Any other unit is used as it is.
    const QSizeF folha = rel.folha().size() * (rel.unidade() == relatorio::Relatorio::Unidade::Milimetro ? 96 / 25.4 : 1);
    telas::SalvaPagina(ctx, paginas.pagina(p), folha, escala, nomes[p - 1]);
  }
}

}  // namespace

TOLV_TELAS(Recibo) {
  const ResultadoRecibo r = Exemplo();
  TFoRelatoRecibo recibo(r);
  Paginas(ctx, recibo.Relatorio(),
          {QStringLiteral("TFoRelatoRecibo-extrato"), QStringLiteral("TFoRelatoRecibo-responsavel"),
           QStringLiteral("TFoRelatoRecibo-numero"), QStringLiteral("TFoRelatoRecibo-notificacao"),
           QStringLiteral("TFoRelatoRecibo-intimacao"), QStringLiteral("TFoRelatoRecibo-6"), QStringLiteral("TFoRelatoRecibo-7")});
  // The form is built from the values TextosRecibo takes from the same result.
  FormularioJorb jorb(TextosRecibo::ValoresJorb(r));
  Paginas(ctx, jorb.Relatorio(), {QStringLiteral("FormularioJorb")});
}

}  // namespace telas_recibo_testes
