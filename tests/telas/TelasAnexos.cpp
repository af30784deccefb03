/*
 * Draws the beneficiary pages of the fund and process annexes and their search dialogs. The
 * shipped database is copied under a name of its own, sources and summaries are written with SQL,
 * and beneficiary lines are saved through the model objects. Each page lives in a plain host
 * widget with the program's font and background. NoCorrente is set to the same number each
 * MostraFicha call is then given, and each page is finalized before it goes out of scope.
 */
#include <QVBoxLayout>
#include <QWidget>
#include <QCheckBox>
#include <QComboBox>

#include "Telas.h"
#include "controles/PaletaTolv.h"
#include "interface/TFrBeneficiarios.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TfrmPesquisarFundo.h"
#include "interface/TfrmPesquisarProcesso.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cpf.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_anexos_testes {

namespace {

// A declarant of its own: the other groups keep theirs.
const QString kBanco = QStringLiteral("TOLV2014112223330001812013.FDB");

// Appends what TCpf::CalculaDVCpf returns for the nine-digit base to the base itself.
QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }

// Two funds and two processes, a few lines each.
void Preenche(TTolv& tolv, PastaProgramaTemp& pasta) {
  // Writes four sources with keys 2 to 5, each with a summary row marked OK. The sequence that
  // generates source keys is moved to follow these hand-written keys.
  pasta.roda(kBanco, QStringLiteral(
                         "INSERT INTO FONTES VALUES (2, '2', '123456780001', 'FUNDO DE INVESTIMENTO ALFA RENDA FIXA', 0,"
                         " NULL, NULL, NULL, '0');"
                         "INSERT INTO FONTES VALUES (3, '2', '987654320001', 'CLUBE DE INVESTIMENTO BETA', 0, NULL, NULL,"
                         " NULL, '0');"
                         "INSERT INTO FONTES VALUES (4, '2', '00012345620135010001', '', 1, '2', '556677880001',"
                         " 'ADVOCACIA GAMA E ASSOCIADOS', '1');"
                         "INSERT INTO FONTES VALUES (5, '2', '12345678901234567', '', 1, '1', '529982247',"
                         " 'MARIA APARECIDA ADVOGADA', '2');"
                         "ALTER SEQUENCE GEN_FONTE_DK RESTART WITH 5;"
                         "INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES (2, 1);"
                         "INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES (3, 1);"
                         "INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES (4, 1);"
                         "INSERT INTO RESUMOS (E_FONTE_DK, OK) VALUES (5, 1);"));
  // Two lines under source 2 as a fund and one under source 4 as a process. Sources 3 and 5 get
  // none.
  const struct {
    const char* fonte;
    int16_t tipo;
    const char* cpf;
    const char* nome;
    const char* codigo;
  } linhas[] = {{"2", TAnexoFC::kFundo, "111222333", "JOSÉ DA SILVA SAURO", "6800"},
                {"2", TAnexoFC::kFundo, "444555666", "ANA MARIA DE OLIVEIRA", "6800"},
                {"4", TAnexoFC::kProcesso, "777888999", "PEDRO HENRIQUE COSTA", "5928"}};
  for (const auto& l : linhas) {
    // Each line gets its own owner annex. A process owner takes process type 0, and a fund owner
    // takes kSemJustica.
    TAnexoFC dono(tolv, l.tipo);
    dono.SetFonteDK(QString::fromLatin1(l.fonte));
    dono.SetTipoProcesso(l.tipo == TAnexoFC::kProcesso ? 0 : TAnexoFC::kSemJustica);
    dono.GetResumo().Zera();
    TTolvItem linha(tolv, dono);
    linha.SetIndicadorAnexo(QStringLiteral("1"));
    linha.SetLinhaProcesso(l.tipo == TAnexoFC::kProcesso ? 1 : 0);
    linha.GetBeneficiario().SetNi(Cpf(l.cpf));
    linha.GetBeneficiario().GetNome().SetValor(QString::fromUtf8(l.nome));
    linha.GetCodigoRetencao().SetCodigo(QString::fromLatin1(l.codigo));
    // Monthly income is 150000 + month × 1000 cents: January 151000 (1,510.00) up to December
    // 162000 (1,620.00). Every month withholds 22500 cents (225.00).
    for (int mes = 1; mes <= 12; ++mes) {
      linha.GetTributaveis().GetSerie(TRendimentosTributaveis::kRendimento).Mes(mes).SetValorMonetario(
          Valor::deCentavos(150000 + mes * 1000));
      linha.GetTributaveis().GetSerie(TRendimentosTributaveis::kRetido).Mes(mes).SetValorMonetario(
          Valor::deCentavos(22500));
    }
    dono.GetItens().SetModoLista(false);
    dono.GetItens().Grava(linha);
    // The owner's items are released after each line is saved, before the next owner is built.
    dono.LiberaItens();
  }
  // TOT_BENEF becomes the count of lines per source for sources above 1: source 2 gets 2, source 4
  // gets 1, and sources 3 and 5 get 0.
  pasta.roda(kBanco, QStringLiteral("UPDATE RESUMOS R SET TOT_BENEF = (SELECT COUNT(*) FROM TOLV_ITENS I "
                                    "WHERE I.E_FONTE_DK = R.E_FONTE_DK) WHERE R.E_FONTE_DK > 1;"));
}

// The page is parented to the host widget, which owns it. The layout has no margins, so the page
// fills the 640 × 720 host.
struct Pagina {
  explicit Pagina(TFrBeneficiarios::Modo modo) {
    janela.setFont(PaletaTolv::arial(8));
    PaletaTolv::pinta(&janela, PaletaTolv::kFundo);
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    pagina = new TFrBeneficiarios(modo, &janela);
    l->addWidget(pagina);
    janela.resize(640, 720);
  }
  QWidget janela;
  TFrBeneficiarios* pagina = nullptr;
};

}  // namespace

TOLV_TELAS(Anexos) {
  // The copy is made before any code here opens kBanco. The declaration takes key "1" and starts
  // with zeroed summaries.
  ctx.pasta().copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QStringLiteral("11222333000181"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  tolv.SetTolvDK(QStringLiteral("1"));
  tolv.GetResumo().Zera();
  tolv.GetResumoGeral().Zera();
  Preenche(tolv, ctx.pasta());
  {
    Pagina p(TFrBeneficiarios::Modo::Fundo);
    p.pagina->Inicializa(tolv);
    NoCorrente = 301;
    p.pagina->Identificacao()->MoveAnexo(QStringLiteral("PRI"));
    p.pagina->BbFirstClick();
    p.pagina->MostraFicha(301);
    ctx.salva(p.janela, "TFrBeneficiarios-fundo");
    ctx.salva(*p.pagina->Identificacao(), "TFrIdentificacaoAnexo-fundo");
    // After the add button is pressed, the page and its identification section are saved again in
    // the new-fund state.
    p.pagina->Identificacao()->BbAddFundoClick();
    ctx.salva(p.janela, "TFrBeneficiarios-fundo-novo");
    ctx.salva(*p.pagina->Identificacao(), "TFrIdentificacaoAnexo-fundo-novo");

    // The selection callback does nothing, so choosing a result changes nothing in the page.
    TfrmPesquisarFundo fundo(tolv, [](const QString&) {}, &p.janela);
    fundo.ExecutaPesquisa();
    ctx.salva(fundo, "TfrmPesquisarFundo");
    // Limpa empties the result list for the second picture.
    fundo.Limpa();
    ctx.salva(fundo, "TfrmPesquisarFundo-vazio");
    p.pagina->Finaliza();
  }
  {
    Pagina p(TFrBeneficiarios::Modo::Processo);
    p.pagina->Inicializa(tolv);
    NoCorrente = 401;
    // Positions on source "4", the process source written by Preenche.
    p.pagina->Identificacao()->PosicionaAnexo(QStringLiteral("4"), 1);
    p.pagina->BbFirstClick();
    p.pagina->MostraFicha(401);
    ctx.salva(p.janela, "TFrBeneficiarios-processo");
    ctx.salva(*p.pagina->Identificacao(), "TFrIdentificacaoAnexo-processo");
    // A person's line under the federal court's code: the illness box, ticked, and its amounts.
    if (auto* molestia = p.pagina->findChild<QCheckBox*>(QStringLiteral("chkMolestia"))) molestia->click();
    // Moves to another record after the box is ticked, for the picture with the illness amounts.
    NoCorrente = 406;
    p.pagina->MostraFicha(406);
    ctx.salva(p.janela, "TFrBeneficiarios-processo-molestia");

    TfrmPesquisarProcesso processo(tolv, [](const QString&) {}, &p.janela);
    // Unlike the fund dialog, this one is shown before the search runs, and hidden before its
    // scope ends.
    processo.show();
    processo.ExecutaPesquisa();
    ctx.salva(processo, "TfrmPesquisarProcesso");
    // The shared search dialog with nothing found: its inactive "Posicionar" in place of the real one.
    processo.Limpa();
    ctx.salva(processo, "TfrmPesquisarAnexo-vazio");
    processo.hide();
    p.pagina->Finaliza();
  }
  // The declaration's items are released before the connections are closed.
  tolv.LiberaItens();
  TColecao::FechaConexoes();
}

}  // namespace telas_anexos_testes
