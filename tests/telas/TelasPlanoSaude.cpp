/*
 * Draws the health plan page, a dependant being typed in its grid, and the operator and holder
 * search dialogs over a copy of the base database. The page sits in a plain widget painted with
 * the program's background, and it is started with a context that points at the declaration. It is
 * drawn empty first. Preenche then stores two operators, three holders and two dependants through
 * the DAOs, and the page is finalized and started again before Posicionar moves it to the holder
 * with dependants. The typed dependant is undone before the dialogs are drawn, and the page is
 * finalized before the connections close.
 */
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "Telas.h"
#include "controles/PaletaTolv.h"
#include "controles/TTolvCustomInplaceEdit.h"
#include "controles/TTolvEdit.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "secoes/gui/TGradeDependentes.h"
#include "secoes/TTitularesOperadora.h"
#include "secoes/gui/TfrmPesquisarPlanoSaude.h"
#include "secoes/gui/TfrmPesquisarPlanoSaudeTitular.h"
#include "secoes/gui/TfrmPlanoSaude.h"
#include "secoes/TzuqDependentePlanoSaude.h"
#include "secoes/TzuqDependentePlanoSaudeDAO.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqPlanoSaudeDAO.h"
#include "secoes/TzuqTitularPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaudeDAO.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_plano_saude_testes {

namespace {

// Must match the name passed to copiaBanco and to Abertura.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Opens the declaration file in its constructor and runs no query of its own.
class Abertura : public TColecao {
 public:
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }

 protected:
  void AbreConsulta(bd::Consulta&) override {}
};

// Appends the check digits TCpf computes for a nine-character base, so each stored number has
// valid check digits.
QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }

// Two operators; the first with three holders, the second of which has two dependants.
int Preenche(TTolv& tolv) {
  // Each entity is built on its parent: the operator on the declaration, the holder on the
  // operator and the dependant on the holder. The DAOs store them in that order.
  TzuqPlanoSaudeDAO operadoras;
  TzuqTitularPlanoSaudeDAO titulares;
  TzuqDependentePlanoSaudeDAO dependentes;
  // Stored only so that the operator search has two rows; it gets no holders.
  TzuqPlanoSaude outra(tolv);
  outra.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  outra.GetContribuinte().GetNome().SetValor(QStringLiteral("VIDA PLENA ASSISTENCIA MEDICA SA"));
  outra.GetRegistroAns().SetValor(QStringLiteral("000060"));
  operadoras.Inclui(outra);
  TzuqPlanoSaude op(tolv);
  op.GetContribuinte().SetNi(QStringLiteral("11222333000181"));
  op.GetContribuinte().GetNome().SetValor(QStringLiteral("SAUDE BOA OPERADORA DE PLANOS LTDA"));
  op.GetRegistroAns().SetValor(QStringLiteral("123455"));
  operadoras.Inclui(op);
  const struct {
    const char* cpf;
    const char* nome;
    int64_t centavos;
  } pessoas[] = {{"529982247", "ANA MARIA DE SOUZA", 482350}, {"111444777", "BRUNO LIMA FERREIRA", 356000},
                 {"987654321", "CARLOS EDUARDO PRADO", 129990}};
  // Stays 0 unless a holder with 356000 cents is stored, so the returned key is chosen by amount,
  // not by position.
  int chave = 0;
  for (const auto& pessoa : pessoas) {
    TzuqTitularPlanoSaude t(op);
    t.GetContribuinte().SetNi(Cpf(pessoa.cpf));
    t.GetContribuinte().GetNome().SetValor(QString::fromLatin1(pessoa.nome));
    t.GetValorPago().SetValorMonetario(Valor::deCentavos(pessoa.centavos));
    titulares.Inclui(t);
    // Only the holder with this amount gets dependants, and here that is the second entry.
    // Changing its amount in the table leaves every holder without dependants, and the function
    // then returns 0.
    if (pessoa.centavos != 356000) continue;
    // Read after Inclui, once the row has been stored.
    chave = t.GetId();
    TzuqDependentePlanoSaude filho(t);
    filho.GetContribuinte().SetNi(Cpf("123456789"));
    filho.GetContribuinte().GetNome().SetValor(QStringLiteral("MARINA LIMA FERREIRA"));
    filho.SetDataNascimento(QStringLiteral("20080412"));
    filho.SetCdRelacaoDependencia(QStringLiteral("04"));
    filho.GetValorPago().SetValorMonetario(Valor::deCentavos(178000));
    dependentes.Inclui(filho);
    // The second dependant has a name but no number.
    TzuqDependentePlanoSaude conjuge(t);
    conjuge.GetContribuinte().GetNome().SetValor(QStringLiteral("PAULA LIMA FERREIRA"));
    conjuge.SetDataNascimento(QStringLiteral("19791130"));
    conjuge.SetCdRelacaoDependencia(QStringLiteral("03"));
    conjuge.GetValorPago().SetValorMonetario(Valor::deCentavos(211075));
    dependentes.Inclui(conjuge);
  }
  return chave;
}

}  // namespace

TOLV_TELAS(PlanoSaude) {
  PastaProgramaTemp& pasta = ctx.pasta();
  pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  Abertura abertura(kBanco);
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));

  {
    QWidget janela;
    janela.resize(860, 600);
    PaletaTolv::pinta(&janela, PaletaTolv::kFundo);
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pagina = new TfrmPlanoSaude(&janela);
    layout->addWidget(pagina);
    TContextoPagina contexto;
    contexto.declaracao = &tolv;
    pagina->Inicializa(contexto);
    ctx.salva(janela, "TfrmPlanoSaude-vazio");

    // Finaliza followed by Inicializa makes the page read the rows stored after its first start.
    const int titular = Preenche(tolv);
    pagina->Finaliza();
    pagina->Inicializa(contexto);
    // Moves to the holder by its key; the other two arguments are passed as they stand.
    pagina->Posicionar(QString::number(titular), QStringLiteral("55"), QStringLiteral("cpf"));
    ctx.salva(janela, "TfrmPlanoSaude");

    // A new dependant being typed.
    pagina->IncluiDependente();
    TGradeDependentes& grade = pagina->Grade();
    // The new dependant is the last row, so the index is the count minus one, and the cursor goes
    // to its name column.
    grade.VaiPara(grade.Dependentes().Quantidade() - 1, TModeloDependentes::ColNome);
    grade.AbreEditor();
    grade.Editor()->setText(QStringLiteral("JOAO LIMA"));
    ctx.salva(janela, "TfrmPlanoSaude-dependente");
    // The editor is closed, and DesfazDependente then drops the row IncluiDependente added, so the
    // dialogs below see only stored rows.
    grade.FechaEditor(false);
    pagina->DesfazDependente();

    {
      TfrmPesquisarPlanoSaude d(&janela);
      d.Prepara(pagina->Operadoras(), {});
      // A partial number typed before Executar, so the picture shows that filter's result.
      d.isfCNPJ->setText(QStringLiteral("11"));
      d.Executar();
      ctx.salva(d, "TfrmPesquisarPlanoSaude");
    }
    {
      TfrmPesquisarPlanoSaudeTitular d(&janela);
      // Limited to the operator the page is currently on.
      d.Prepara(pagina->Titulares(), pagina->Operadora().GetId(), {});
      d.Executar();
      ctx.salva(d, "TfrmPesquisarPlanoSaudeTitular");
      // A second search with a one-letter name filter, saved under the empty-result name.
      d.isfNome->setText(QStringLiteral("Z"));
      d.Executar();
      ctx.salva(d, "TfrmPesquisarPlanoSaudeTitular-vazio");
    }
    // Finalized while the window that owns the page still exists, and before the connections
    // close.
    pagina->Finaliza();
  }
  TColecao::FechaConexoes();
}

}  // namespace telas_plano_saude_testes
