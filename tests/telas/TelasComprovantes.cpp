/*
 * Saves pictures of the income-statement report and the screens around it, over a program folder
 * of its own whose declaration database is filled by SQL scripts. Linha writes one item row as an
 * INSERT. Comprovantes runs the statement printer for one beneficiary NI or for all of them, lays
 * out every page, and saves the requested page numbers through Pagina. Each later block adds rows
 * to the same database and prints again, so rows from earlier blocks stay present. The contributor
 * name changed for the long-name case is put back afterwards, and the declaration's items are
 * released before the connections are closed.
 */
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

#include "Telas.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "controles/SaidaJanelas.h"
#include "relatorios/gui/TFrComprovante.h"
#include "relatorios/gui/TFrmPesquisarComprovante.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_comprovantes_testes {

namespace {

const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// The statement that stores a line; the lines of a step go in one script.
QString Linha(int chave, const QString& tipo, const QString& base, const QString& nome, const QString& codigo, int meses,
              const QString& valor) {
  // There are twelve entries, so meses must be 0 to 12.
  static const char* kMes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  QString colunas, valores;
  // Adds three columns and three values for each of the first meses months. With meses 1 and valor
  // "0", the columns are VL_RENDIME_JAN, VL_RETIDO_JAN and VL_DEDUCAO_PO_JAN, and the values are
  // 0, 0, 0.
  for (int m = 0; m < meses; ++m) {
    colunas += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1, VL_DEDUCAO_PO_%1").arg(QLatin1String(kMes[m]));
    // A zero line gets zero in all three columns; any other line gets 75.5 withheld and 110
    // deducted, whatever its income.
    const bool zero = valor == QStringLiteral("0");
    valores += QStringLiteral(", %1, %2, %3").arg(valor, zero ? valor : QStringLiteral("75.5"), zero ? valor : QStringLiteral("110"));
  }
  // Placeholders are filled lowest first: colunas takes %1, chave takes %2, and the last call
  // fills %3 to %7 in one pass. Text columns go between single quotes as they are, so names must
  // hold no apostrophe.
  return QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                        "E_NR_PF_PJ, NM_NM_EMPR%1) VALUES (%2, 1, '%3', '%4', '%5', '%6'%7)")
      .arg(colunas)
      .arg(chave)
      .arg(codigo, tipo, base, nome, valores);
}

void Pagina(telas::Contexto& ctx, relatorio::Relatorio& r, relatorio::PaginasRelatorio& paginas, int n,
            const QString& nome) {
  // Pages are saved at the size of the report's sheet, scaled by 1.25.
  const QSizeF folha = r.folha().size();
  telas::SalvaPagina(ctx, paginas.pagina(n), folha, 1.25, nome);
}

// The statements of one beneficiary (of all of them with no number), the pages asked for saved
// under their names (a page the run did not make is skipped).
void Comprovantes(telas::Contexto& ctx, TTolv& tolv, const QString& ni,
                  const std::vector<std::pair<int, QString>>& salvas) {
  TFoImprComprovante impressao(tolv);
  // An empty NI prints every beneficiary.
  impressao.Inicia(ni);
  relatorio::PaginasRelatorio paginas;
  impressao.Relatorio().preparaTudo(paginas);
  // Termina runs before any page is saved; the pages laid out in paginas are what get saved.
  impressao.Termina();
  // Page numbers start at 1, and a number past quantidade is skipped rather than failing.
  for (const auto& [n, nome] : salvas)
    if (n <= paginas.quantidade()) Pagina(ctx, impressao.Relatorio(), paginas, n, nome);
}

}  // namespace

TOLV_TELAS(Comprovantes) {
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  FalhasBanco::Limpa();
  InstalaSaidaJanelas();
  {
    pasta->copiaBanco("TOLV2014PD.FDB", kBanco);
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    tolv.SetTolvDK(QStringLiteral("1"));
    tolv.GetResponsavel().GetNome().SetValor(QStringLiteral("MARIA DA CONCEIÇÃO SILVA"));
    // Four rows go in one script: a person paid all year, a person with one month of zeros, and
    // one company under two retention codes, 1708 for six months and 5952 for three.
    pasta->roda(kBanco,
                QStringList{Linha(1, QStringLiteral("1"), QStringLiteral("111444777"), QStringLiteral("ANA MARIA DE SOUZA"),
                                  QStringLiteral("0561"), 12, QStringLiteral("4321.09")),
                            Linha(2, QStringLiteral("1"), QStringLiteral("529982247"), QStringLiteral("JOSE SEM RENDIMENTOS"),
                                  QStringLiteral("0561"), 1, QStringLiteral("0")),
                            Linha(3, QStringLiteral("2"), QStringLiteral("112223330001"),
                                  QStringLiteral("SERVICOS TECNICOS UNIDOS LTDA"), QStringLiteral("1708"), 6,
                                  QStringLiteral("12500")),
                            Linha(4, QStringLiteral("2"), QStringLiteral("112223330001"),
                                  QStringLiteral("SERVICOS TECNICOS UNIDOS LTDA"), QStringLiteral("5952"), 3,
                                  QStringLiteral("8000"))}
                    .join(QStringLiteral(";\n")));

    // Prints all beneficiaries at once; pages 1 to 3 are saved when the run made them.
    Comprovantes(ctx, tolv, QString(),
                 {{1, QStringLiteral("TFoImprComprovante-pessoa")},
                  {2, QStringLiteral("TFoImprComprovante-empresa")},
                  {3, QStringLiteral("TFoImprComprovante-in4")}});
    {
      // Reads the printer's list of statements it did not print. If the file cannot be opened, the
      // list stays empty.
      QFile f(TFoImprComprovante::ArquivoNaoImpressos());
      QStringList linhas;
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n')) linhas << QString::fromLatin1(l).trimmed();
      relatorio::Relatorio r;
      TFrRelCompRendNaoImp::Monta(r, tolv.GetContribuinte().GetNiFormatado(), linhas);
      relatorio::PaginasRelatorio paginas;
      r.preparaTudo(paginas);
      // An empty layout makes no page, and then no picture is saved.
      if (paginas.quantidade() > 0) Pagina(ctx, r, paginas, 1, QStringLiteral("TFrRelCompRendNaoImp"));
      // The list could not be written: the report says so, with nothing to list.
      relatorio::Relatorio incompleta;
      TFrRelCompRendNaoImp::Monta(incompleta, tolv.GetContribuinte().GetNiFormatado(), {}, 1);
      relatorio::PaginasRelatorio folhas;
      incompleta.preparaTudo(folhas);
      if (folhas.quantidade() > 0) Pagina(ctx, incompleta, folhas, 1, QStringLiteral("TFrRelCompRendNaoImp-incompleta"));
    }
    {
      // The page on a person, on a company with IN4 codes, and before the statements were generated.
      QWidget janela;
      janela.resize(820, 640);
      // The page is a child of the window and is deleted with it.
      auto* pagina = new TFrComprovante(&janela);
      pagina->setGeometry(0, 0, 820, 640);
      TContextoPagina contexto;
      // The context points at the declaration, which must outlive the page.
      contexto.declaracao = &tolv;
      pagina->Inicializa(contexto);
      janela.show();
      // Saved before PermiteGeracao(true), as the page looks before statements are generated.
      ctx.salva(janela, QStringLiteral("TFrComprovante-naoGerado"));
      pagina->PermiteGeracao(true);
      pagina->MostraFicha(700);
      ctx.salva(janela, QStringLiteral("TFrComprovante"));
      // BbLastClick moves to the last beneficiary.
      pagina->BbLastClick();
      ctx.salva(janela, QStringLiteral("TFrComprovante-empresa"));
      // The callback does nothing, so picking a search result changes nothing in the picture.
      TFrmPesquisarComprovante pesquisa([](const QString&, const QString&) {});
      pesquisa.show();
      // findChild returns null if no child has this name, so the name must match the form's combo.
      pesquisa.findChild<QComboBox*>(QStringLiteral("CbCriteriosCPFCNPJ"))->setCurrentIndex(3);
      pesquisa.TbExecutarClick();
      ctx.salva(pesquisa, QStringLiteral("TFrmPesquisarComprovante"));
      pagina->Finaliza();
    }
    {
      // A company paid under IN4 codes alone, all year: its table goes on on a second page.
      int chave = 4;
      QStringList linhas;
      for (const char* codigo : {"5952", "5960", "5979", "5987", "3746"})
        linhas << Linha(++chave, QStringLiteral("2"), QStringLiteral("998877660001"), QStringLiteral("CONSTRUTORA HORIZONTE SA"),
                        QString::fromLatin1(codigo), 12, QStringLiteral("3150"));
      pasta->roda(kBanco, linhas.join(QStringLiteral(";\n")));
      // Only page 2 is saved, the continuation of the company's table.
      Comprovantes(ctx, tolv, QStringLiteral("99.887.766/0001-05"),
                   {{2, QStringLiteral("TFoImprComprovante-in4-continuacao")}});
    }
    {
      // A person with a name too long for one line of its box, typed notes and a health plan with
      // 55 dependants: the dependants' heads go to the next page with their first row, and the
      // rows that go on there come under them again.
      const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA CONCEICAO FERNANDES "
                                          "ALBUQUERQUE CAVALCANTI DE MORAES SAMPAIO E SOUZA NETA");
      QStringList linhas = {Linha(20, QStringLiteral("1"), QStringLiteral("123456789"), nome, QStringLiteral("0561"), 12,
                                  QStringLiteral("2500")),
                            QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', "
                                           "'660000000001', 'SAUDE TOTAL OPERADORA DE PLANOS LTDA')"),
                            QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, "
                                           "TPO_REGISTRO_ANS) VALUES (1, '2', '660000000001', '123456')"),
                            QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, "
                                           "TPT_VL_PAGO) VALUES (1, 1, '1', '123456789', 1830.5)")};
      // Dependant i gets a three-digit name, DEPENDENTE 001 for i = 1, and pays 100 + i, so 101 to
      // 155.
      for (int i = 1; i <= 55; ++i)
        linhas << QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                                 "TPD_VL_PAGO) VALUES (%1, 1, 'DEPENDENTE %2', '20050412', '04', %3)")
                      .arg(i)
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(100 + i);
      QStringList notas;
      for (int i = 1; i <= 13; ++i) notas << QStringLiteral("Observação %1 da fonte pagadora.").arg(i);
      linhas << QStringLiteral("INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('123456789', '%1')")
                    .arg(notas.join(QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '")));
      pasta->roda(kBanco, linhas.join(QStringLiteral(";\n")));
      Comprovantes(ctx, tolv, QStringLiteral("123.456.789-09"),
                   {{1, QStringLiteral("TFoImprComprovante-dependentes")},
                    {2, QStringLiteral("TFoImprComprovante-dependentes-continuacao")}});
    }
    {
      // A paying source and a company whose names go past the 75th character: boxes 1 and 2 take a
      // second line, each box as tall as the form makes it.
      const QString fonte = tolv.GetContribuinte().GetNome().GetValor();
      tolv.GetContribuinte().GetNome().SetValor(
          QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA - FILIAL DO DISTRITO INDUSTRIAL DE SAO BERNARDO DO CAMPO"));
      // Key 30, paid over two months.
      pasta->roda(kBanco, Linha(30, QStringLiteral("2"), QStringLiteral("123456780001"),
                                QStringLiteral("CONSULTORIA E ASSESSORIA EMPRESARIAL INTEGRADA DO VALE DO PARAIBA E LITORAL "
                                               "NORTE S/S LTDA"),
                                QStringLiteral("1708"), 2, QStringLiteral("4800")));
      Comprovantes(ctx, tolv, QStringLiteral("12.345.678/0001-95"), {{1, QStringLiteral("TFoImprComprovante-nomesLongos")}});
      tolv.GetContribuinte().GetNome().SetValor(fonte);
    }
    // The items are released while the declaration still exists; the connections close after its
    // block.
    tolv.LiberaItens();
  }
  TColecao::FechaConexoes();
}

}  // namespace telas_comprovantes_testes
