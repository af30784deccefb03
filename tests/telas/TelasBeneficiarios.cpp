/*
 * Builds one declaration with three beneficiary lines of different shapes, records them in its
 * item collection, and then drives the beneficiaries page through first, next, add and direct
 * record jumps, saving a picture of the frame after each step. The three fillers share one
 * reusable item, and each clears it before filling. The page works on the declaration given to
 * Inicializa, and the global NoCorrente is set before each jump to the same number passed to
 * MostraFicha. Finaliza runs while the frame still exists, and the items are released and
 * connections closed only after the page is gone.
 */
#include <QVBoxLayout>
#include <QWidget>

#include "Telas.h"
#include "controles/PaletaTolv.h"
#include "interface/TFrBeneficiarios.h"
#include "interface/TFrDeclaracao.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cpf.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_beneficiarios_testes {

namespace {

// The name repeats the NI and calendar year given to the declaration below.
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Appends the check digits that TCpf::CalculaDVCpf computes for the nine-digit base, so the
// beneficiary NI is a complete CPF.
QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }

// Every amount below is in centavos: C(645000) is 6,450.00.
Valor C(int64_t centavos) { return Valor::deCentavos(centavos); }

using R = TRendimentosTributaveis;

// A salaried person over the year with the thirteenth salary, deductions and tax withheld.
void Assalariado(TTolvItem& l) {
  // The same item is reused for each filler, so clearing it first keeps one beneficiary's months
  // out of the next.
  l.Limpa();
  l.GetBeneficiario().SetNi(Cpf("111222333"));
  l.GetBeneficiario().GetNome().SetValor(QStringLiteral("JOSÉ DA SILVA SAURO"));
  l.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
  for (int mes = 1; mes <= 13; ++mes) {
    // Month 13 is the thirteenth salary. For month 1 the salary is 646,250 centavos, the deduction
    // is 71,087 (11%, integer division drops the half), and the tax withheld is 96,937 - 35,000 =
    // 61,937.
    const int64_t salario = 645000 + mes * 1250;
    l.GetTributaveis().GetSerie(R::kRendimento).Mes(mes).SetValorMonetario(C(salario));
    l.GetTributaveis().GetSerie(R::kDeducaoPO).Mes(mes).SetValorMonetario(C(salario * 11 / 100));
    l.GetTributaveis().GetSerie(R::kDeducaoDP).Mes(mes).SetValorMonetario(C(17180));
    l.GetTributaveis().GetSerie(R::kRetido).Mes(mes).SetValorMonetario(C(salario * 15 / 100 - 35000));
  }
  l.GetIsentos().GetSerie(TRendimentosIsentos::kDac).Mes(3).SetValorMonetario(C(120000));
}

// Professional services paid to a company.
void Empresa(TTolvItem& l) {
  l.Limpa();
  l.GetBeneficiario().SetNi(QStringLiteral("11222333000181"));
  l.GetBeneficiario().GetNome().SetValor(QStringLiteral("CONSULTORIA SOUZA E REIS LTDA"));
  l.GetCodigoRetencao().SetCodigo(QStringLiteral("1708"));
  // Only even months are filled, six in all; month 2 pays 1,270,000 centavos with 19,050 withheld,
  // which is 15 per thousand.
  for (int mes = 2; mes <= 12; mes += 2) {
    l.GetTributaveis().GetSerie(R::kRendimento).Mes(mes).SetValorMonetario(C(1250000 + mes * 10000));
    l.GetTributaveis().GetSerie(R::kRetido).Mes(mes).SetValorMonetario(C((1250000 + mes * 10000) * 15 / 1000));
  }
}

// A pension under a court order: suspended exigibility with deposits, and compensated tax.
void Judicial(TTolvItem& l) {
  l.Limpa();
  l.GetBeneficiario().SetNi(Cpf("555666777"));
  l.GetBeneficiario().GetNome().SetValor(QStringLiteral("ANA MARIA DE OLIVEIRA"));
  l.GetCodigoRetencao().SetCodigo(QStringLiteral("3533"));
  for (int mes = 1; mes <= 12; ++mes) {
    l.GetTributaveis().GetSerie(R::kRendimento).Mes(mes).SetValorMonetario(C(480000));
    l.GetTributaveis().GetSerie(R::kRetido).Mes(mes).SetValorMonetario(C(31250));
    // From April on, part of the income is under suspended exigibility, and its deposit equals its
    // withheld tax.
    if (mes >= 4) {
      l.GetSubJudice().GetSerie(R::kRendimento).Mes(mes).SetValorMonetario(C(95000));
      l.GetSubJudice().GetSerie(R::kDeducaoPO).Mes(mes).SetValorMonetario(C(10450));
      l.GetSubJudice().GetSerie(R::kRetido).Mes(mes).SetValorMonetario(C(7125));
      l.GetSubJudice().GetDeposito(mes).SetValorMonetario(C(7125));
    }
    // Months 3, 6, 9 and 12 get current-year compensation: 15,300 centavos in March, rising to
    // 16,200 in December.
    if (mes % 3 == 0) l.GetCompensacao().GetAnoAtual(mes).SetValorMonetario(C(15000 + mes * 100));
  }
  l.GetCompensacao().GetAnoAnterior(2).SetValorMonetario(C(42000));
  l.GetInMolestia().SetValor(QStringLiteral("S"));
  l.GetDataLaudo().SetValor(QStringLiteral("15/05/2013"));
  for (int mes = 6; mes <= 12; ++mes) l.GetTributaveis().GetSerie(R::kMolestia).Mes(mes).SetValorMonetario(C(210000));
}

// The page inside a frame the size of the page container's place.
struct Pagina {
  // The zero-margin layout lets the page fill the 640 by 640 frame. The frame owns the page as its
  // Qt parent, so pagina is never deleted by hand.
  Pagina() {
    janela.setFont(PaletaTolv::arial(8));
    PaletaTolv::pinta(&janela, PaletaTolv::kFundo);
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    pagina = new TFrBeneficiarios(TFrBeneficiarios::Modo::Declarante, &janela);
    l->addWidget(pagina);
    janela.resize(640, 640);
  }
  QWidget janela;
  TFrBeneficiarios* pagina = nullptr;
};

}  // namespace

TOLV_TELAS(Beneficiarios) {
  ctx.pasta().copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  tolv.SetTolvDK(QStringLiteral("1"));
  tolv.GetResumo().Zera();
  tolv.GetResumoGeral().Zera();
  {
    TColecaoTolvItem& itens = tolv.GetItens();
    itens.SetModoLista(false);
    TTolvItem linha(tolv, tolv);
    // The fillers are recorded in the order Assalariado, Empresa, Judicial, and the picture names
    // after each next click below follow that order.
    for (void (*preenche)(TTolvItem&) : {&Assalariado, &Empresa, &Judicial}) {
      preenche(linha);
      itens.Grava(linha);
    }
  }
  {
    Pagina p;
    p.pagina->Inicializa(tolv);
    NoCorrente = 201;
    // BbFirstClick moves to the first line before record 201 is shown.
    p.pagina->BbFirstClick();
    p.pagina->MostraFicha(201);
    ctx.salva(p.janela, "TFrBeneficiarios");

    NoCorrente = 204;
    p.pagina->MostraFicha(204);
    ctx.salva(p.janela, "TFrBeneficiarios-isentos");

    NoCorrente = 201;
    // NoCorrente goes back to 201 before moving to the next line.
    p.pagina->BbNextClick();
    ctx.salva(p.janela, "TFrBeneficiarios-empresa");

    p.pagina->BbNextClick();
    NoCorrente = 203;
    p.pagina->MostraFicha(203);
    ctx.salva(p.janela, "TFrBeneficiarios-judicial");
    NoCorrente = 202;
    p.pagina->MostraFicha(202);
    ctx.salva(p.janela, "TFrBeneficiarios-compensacao");
    NoCorrente = 206;
    p.pagina->MostraFicha(206);
    // RefazTela runs only before this picture, after the jump to 206.
    p.pagina->RefazTela();
    ctx.salva(p.janela, "TFrBeneficiarios-molestia");

    NoCorrente = 201;
    // Adds a new blank line, which is saved as the 'novo' picture.
    p.pagina->BbAddClick();
    ctx.salva(p.janela, "TFrBeneficiarios-novo");
    // Finaliza is called while the page still exists, before Pagina goes out of scope.
    p.pagina->Finaliza();
  }
  // The items are released and the connections closed only after the page's block has ended.
  tolv.LiberaItens();
  TColecao::FechaConexoes();
}

}  // namespace telas_beneficiarios_testes
