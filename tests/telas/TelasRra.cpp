/*
 * Captures the RRA screens: the declarant's and the court's editor, the values grid alone and the
 * two search forms. A copy of the template database is opened as the declaration through Abertura.
 * Four items are saved through the declaration's DAO: three of type 1 and one of type 2, the last
 * for the first beneficiary with illness values. Each editor sits in a Pagina frame and is
 * initialised on tolv, activated and moved between items before it is saved. The searches run on
 * the saved items, and items are freed and connections closed at the end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "Telas.h"
#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvCustomInplaceEdit.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "secoes/gui/TTolvGridRra.h"
#include "secoes/gui/TfrmPesquisarRra.h"
#include "secoes/gui/TfrmRra.h"
#include "secoes/TzuqRra.h"
#include "secoes/TzuqRraDAO.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_rra_testes {

namespace {

// Its digits are the NI and calendar year set on tolv, and the same name is used for the copy and
// for Abertura.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Points the shared declaration connection at the pictures' declaration.
class Abertura : public TColecao {
 public:
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }

 protected:
  // Empty: the class only opens the connection and runs no query here.
  void AbreConsulta(bd::Consulta&) override {}
};

// The result is the nine-digit base followed by the check digits computed for it, so every CPF
// written here is valid.
QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }

// Amounts are in cents: C(120000) is 1200.00.
Valor C(int64_t centavos) { return Valor::deCentavos(centavos); }

// A labour-court award paid over a year, with costs and the months it refers to.
void PreencheItem(TzuqRra& item, const char* cpf, const char* nome, int64_t base) {
  item.GetBeneficiario().SetNi(Cpf(cpf));
  item.GetBeneficiario().GetNome().SetValor(QString::fromUtf8(nome));
  item.GetNatureza().SetValor(QStringLiteral("Diferenças salariais"));
  // Only type 2 items get a process and a lawyer.
  if (item.GetTipo() == 2) {
    item.GetProcesso().SetValor(QStringLiteral("00012345620135010001"));
    item.GetAdvogado().SetNi(QStringLiteral("11222333000181"));
    item.GetAdvogado().GetNome().SetValor(QStringLiteral("SOUZA E REIS ADVOGADOS ASSOCIADOS"));
  }
  TValoresRra& v = item.GetValores();
  // Odd months only (1, 3, 5, 7, 9, 11). With base 1500000, month 3 gives 1541250 cents of income,
  // 169537 of deduction and 231187 withheld, since integer division drops the half cent.
  for (int mes = 1; mes <= 12; mes += 2) {
    const int64_t rendimento = base + mes * 13750;
    v.GetRendimento(mes).SetValorMonetario(C(rendimento));
    v.GetDeducaoPO(mes).SetValorMonetario(C(rendimento * 11 / 100));
    v.GetRetido(mes).SetValorMonetario(C(rendimento * 15 / 100));
    // The months count is parsed from text, with a comma as the decimal separator.
    v.GetMeses(mes).SetValorMonetario(Valor::deTexto(QStringLiteral("2,5")));
  }
  // Months 3 and 5 are both odd, so these amounts sit on months that have income.
  v.GetDeducaoPA(3).SetValorMonetario(C(120000));
  v.GetCustas(5).SetValorMonetario(C(350000));
}

// The page inside a frame the size of the page container's place.
struct Pagina {
  // tipo goes to TfrmRra; the test uses 1 for the declarant's page and 2 for the court's, the same
  // values given to the items.
  explicit Pagina(uint8_t tipo) {
    janela.setFont(PaletaTolv::arial(8));
    PaletaTolv::pinta(&janela, PaletaTolv::kFundo);
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    // Owned by janela through its parent, so editor is valid as long as the Pagina is.
    editor = new TfrmRra(tipo, &janela);
    l->addWidget(editor);
    janela.resize(640, 600);
  }
  QWidget janela;
  TfrmRra* editor = nullptr;
};

}  // namespace

TOLV_TELAS(Rra) {
  ctx.pasta().copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  {
    // Kept for the whole block, so the DAO and every form work on the copy.
    Abertura abertura(kBanco);
    TzuqRraDAO& dao = TzuqRraDAO::DaDeclaracao(tolv);
    const char* const nomes[] = {"JOSÉ DA SILVA SAURO", "ANA MARIA DE OLIVEIRA", "PEDRO ALVES CABRAL"};
    const char* const cpfs[] = {"111222333", "111222444", "555666777"};
    for (int i = 0; i < 3; ++i) {
      TzuqRra item(&tolv, 1);
      // Bases of 1500000, 1750000 and 2000000 cents.
      PreencheItem(item, cpfs[i], nomes[i], 1500000 + i * 250000);
      dao.Salva(item);
    }
    TzuqRra justica(&tolv, 2);
    PreencheItem(justica, cpfs[0], nomes[0], 4200000);
    justica.GetInMolestia().SetValor(QStringLiteral("S"));
    justica.GetDataLaudo().SetValor(QStringLiteral("15/05/2013"));
    // Months 6 to 12 each get 3100.00.
    for (int mes = 6; mes <= 12; ++mes) justica.GetValores().GetMolestia(mes).SetValorMonetario(C(310000));
    dao.Salva(justica);

    {
      // The declarant's page on its second item.
      Pagina p(1);
      p.editor->Inicializa(tolv);
      p.editor->Ativa();
      // Primeiro then Proximo lands on the second item.
      p.editor->Primeiro();
      p.editor->Proximo();
      ctx.salva(p.janela, "TfrmRra");

      // A new item being keyed: the counter past the last one, an amount typed in the grid.
      p.editor->Inclui();
      p.editor->Grade()->setFocus();
      // Cell at row 1, column 2 is opened and its editor given text directly, as typing would
      // leave it, then closed after the picture.
      p.editor->Grade()->SelecionaCelula(1, 2);
      p.editor->Grade()->AbreEditor();
      p.editor->Grade()->Editor()->setText(QStringLiteral("2500,5"));
      ctx.salva(p.janela, "TfrmRra-novo");
      p.editor->Grade()->FechaEditor(false);
      p.editor->Finaliza();
    }
    {
      // The court's page: serious illness with its report date, and a special situation in
      // September that locks the months after it.
      tolv.SetMesEvento(9);
      Pagina p(2);
      p.editor->Inicializa(tolv);
      p.editor->Ativa();
      p.editor->Ultimo();
      p.editor->Anterior();
      ctx.salva(p.janela, "TfrmRra-estado");
      p.editor->Finaliza();
      tolv.SetMesEvento(99);
    }
    {
      TTolvGridRra grade;
      // A local item that is never saved; base 980000 gives month 1 an income of 993750 cents.
      TzuqRra item(&tolv, 1);
      PreencheItem(item, cpfs[1], nomes[1], 980000);
      grade.SetRra(&item);
      QWidget moldura;
      moldura.setFont(PaletaTolv::arial(8));
      PaletaTolv::pinta(&moldura, PaletaTolv::kFundo);
      // grade was declared before moldura, so moldura is destroyed first and would delete the
      // stack grid; setParent(nullptr) and SetRra(nullptr) below undo the links before item and
      // moldura go.
      grade.setParent(&moldura);
      grade.move(8, 8);
      // An 8-pixel margin on each side gives the extra 16.
      moldura.resize(grade.width() + 16, grade.height() + 16);
      ctx.salva(moldura, "TTolvGridRra");
      grade.SetRra(nullptr);
      grade.setParent(nullptr);
    }
    {
      // The lambda ignores the chosen item; only the first argument differs between the two
      // searches.
      TfrmPesquisarRra pesquisa(0, [](const QString&) {});
      // The name filter gets a single letter before the search runs.
      pesquisa.findChild<QComboBox*>(QStringLiteral("cbbNome"))->setEditText(QStringLiteral("a"));
      pesquisa.ExecutaPesquisa();
      ctx.salva(pesquisa, "TfrmPesquisarRra");
    }
    {
      TfrmPesquisarRra pesquisa(1, [](const QString&) {});
      pesquisa.findChild<QComboBox*>(QStringLiteral("cbbCriterioNIAdv"))->setCurrentIndex(4);
      pesquisa.ExecutaPesquisa();
      ctx.salva(pesquisa, "TfrmPesquisarRra-estado");
    }
    // Items are freed while Abertura still holds the connection, and the connections close after
    // it.
    tolv.LiberaItens();
  }
  TColecao::FechaConexoes();
}

}  // namespace telas_rra_testes
