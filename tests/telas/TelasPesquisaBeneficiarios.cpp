/*
 * Draws the beneficiary search window and frame over a copy of the base database, after a few
 * sources, items and accumulated-income rows are inserted into it. The inserts run as one script
 * before any window exists, and the Abertura object opens the copied file for the whole block in
 * which the windows are built. Three scenes are saved: the search window before and after a name
 * search, the window prepared in a second mode and searched at once, and the frame in its pick
 * mode. Every connection is closed after that block ends.
 */
#include <QComboBox>
#include <QTableView>

#include "Telas.h"
#include "controles/TTolvButton.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/gui/TFrPesquisarTolv.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_pesquisa_beneficiarios_testes {

namespace {

// The copy's file name; copiaBanco, the script run and Abertura must all use this same name.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Points the shared declaration connection at the pictures' declaration.
class Abertura : public TColecao {
 public:
  // The file is opened in the constructor, so every window built inside this object's scope reads
  // the copied database.
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }

 protected:
  // Empty on purpose: the class only opens the file and runs no query of its own.
  void AbreConsulta(bd::Consulta&) override {}
};

}  // namespace

TOLV_TELAS(PesquisaBeneficiarios) {
  ctx.pasta().copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  // Two sources and five items. Items 1 and 2 share a number, item 5 is the only one marked '2',
  // and source 3's number is the process of the second accumulated-income row. Every item name
  // contains the text searched below, each in a different position, and quotes inside names are
  // doubled as SQL requires.
  const char* const comandos[] = {
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (2, '2', '998887770001', 0)",
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (3, '2', '00012345620135010001', 1)",
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR)"
      " VALUES (1, 1, '0561', '1', '111222333', 'José da Silva Albuquerque de Magalhães Bittencourt')",
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR)"
      " VALUES (2, 1, '3208', '1', '111222333', 'José da Silva Albuquerque de Magalhães Bittencourt')",
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR)"
      " VALUES (3, 2, '3277', '1', '555666777', 'Josefa D''Ávila Silva')",
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR)"
      " VALUES (4, 3, '5936', '1', '444555666', 'Maria Sant''Ana Silva')",
      "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR)"
      " VALUES (5, 1, '0588', '2', '112223330001', 'Silva & Souza Serviços Contábeis Ltda')",
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) VALUES (1, '1', '1', '111222333')",
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, RRA_PROCESSO)"
      " VALUES (2, '2', '1', '444555666', '00012345620135010001')"};
  QStringList script;
  // Each statement is converted from UTF-8 so the accented names survive, then all are joined with
  // a semicolon and newline into one script run in a single call.
  for (const char* sql : comandos) script << QString::fromUtf8(sql);
  ctx.pasta().roda(kBanco, script.join(QStringLiteral(";\n")));
  TTolv tolv;
  // Prepara and Inicializa both receive this object, so its number and year are set before either
  // is called.
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  {
    Abertura abertura(kBanco);
    {
      // Parentless and scoped to its block, so each window is destroyed before the next one is
      // built.
      TFoPesquisar janela(nullptr);
      janela.Prepara(&tolv, 3, {});
      ctx.salva(janela, "TFoPesquisar");
      // The controls are found by object name, so these strings must match the names the window
      // gives them, or findChild returns null.
      janela.findChild<QComboBox*>(QStringLiteral("DbcbNome"))->setEditText(QStringLiteral("silva"));
      janela.findChild<QComboBox*>(QStringLiteral("CbCriteriosNome"))->setCurrentIndex(3);
      // Runs the search as a click would, so the second picture shows the result rows.
      janela.Frame()->ExecutarClick();
      ctx.salva(janela, "TFoPesquisar-resultados");
    }
    {
      TFoPesquisar janela(nullptr);
      // A second mode, searched with nothing typed.
      janela.Prepara(&tolv, 2, {});
      janela.Frame()->ExecutarClick();
      ctx.salva(janela, "TFoPesquisar-declarante");
    }
    {
      // The print wizard's pick mode.
      TFrPesquisarTolv frame;
      // Pick mode is set before Inicializa, so the frame starts out in it.
      frame.SetSelBeneficiario(true);
      frame.Inicializa(&tolv, {});
      // The frame has no window around it here, so its size is set by hand.
      frame.resize(748, 467);
      frame.ExecutarClick();
      ctx.salva(frame, "TFrPesquisarTolv-escolha");
    }
  }
  // Called only after the Abertura block has closed, so nothing built above is still reading the
  // database.
  TColecao::FechaConexoes();
}

}  // namespace telas_pesquisa_beneficiarios_testes
