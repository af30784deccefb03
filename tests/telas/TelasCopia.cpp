/*
 * Saves pictures of the backup, restore and automatic backup wizards over a program folder of its
 * own. That folder holds four declarations and two drives, the root as a fixed disk and a
 * subfolder as floppy A. Each wizard is driven by setting its controls and pressing Avançar, or by
 * jumping to a page with MostraPagina and filling a progress bar by hand. The second backup writes
 * CopSeg.cmp, which the restore blocks open later, so the blocks must keep this order. Connections
 * are closed between the restore runs and before the own folder is dropped.
 */
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "Telas.h"
#include "copia/gui/TFormAssistCopSeg.h"
#include "copia/gui/TFormAssistRestCopSeg.h"
#include "copia/gui/TFormCopSegAuto.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_copia_testes {

namespace {

// Each declaration uses the same NI as contributor and as responsible establishment, with calendar
// year 2013. natureza is the number looked up in the declaration's own list.
void Cria(TColecaoTolv& colecao, const QString& ni, const QString& nome, int natureza) {
  TErros erros;
  TTolv t;
  t.SetErros(&erros);
  t.GetContribuinte().SetNi(ni);
  t.GetContribuinte().GetNome().SetValor(nome);
  t.GetEstabelecimentoResponsavel().SetNi(ni);
  t.SetAnoCalendario(QStringLiteral("2013"));
  t.SetNatureza(t.GetNaturezas().BuscaNatureza(natureza));
  // The items are released after Inclui, before the local declaration goes away.
  colecao.Inclui(t);
  t.LiberaItens();
}

void Progresso(QWidget& janela, const char* nome, int valor, int maximo = 100) {
  // A missing bar is skipped silently. The range is set before the value because QProgressBar
  // ignores a value outside its current range.
  if (auto* barra = janela.findChild<QProgressBar*>(QString::fromLatin1(nome))) {
    barra->setRange(0, maximo);
    barra->setValue(valor);
  }
}

}  // namespace

TOLV_TELAS(Copia) {
  // A program folder of the pictures' own, with declarations listed; the shared one comes back.
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  const QString raiz = pasta->caminho();
  {
    // The collection lives in its own block, so it is gone before the connections close.
    TColecaoTolv colecao;
    Cria(colecao, QStringLiteral("11444777000161"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"), 1);
    Cria(colecao, QStringLiteral("11444777000242"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA FILIAL NORTE"), 1);
    Cria(colecao, QStringLiteral("12345678909"), QStringLiteral("MARIA DAS GRACAS DE OLIVEIRA"), 9);
    Cria(colecao, QStringLiteral("52998224725"), QStringLiteral("JOSE CARLOS PEREIRA"), 9);
  }
  TColecao::FechaConexoes();
  // The floppy folder must exist before UnidadesFalsas lists it as drive A.
  QDir().mkpath(raiz + QStringLiteral("/disquete"));
  UnidadesFalsas unidades({{QStringLiteral("/"), TipoUnidade::Fixa, QStringLiteral("disco"), true},
                           {raiz + QStringLiteral("/disquete"), TipoUnidade::Disquete, QStringLiteral("A"), true}});

  {
    TFormAssistCopSeg a;
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg"));
    // RBCopDec picks the one-declaration backup; the next press shows the list.
    a.findChild<QRadioButton*>(QStringLiteral("RBCopDec"))->setChecked(true);
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-lista"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-arquivo"));
    // The file goes on the floppy drive, which leads to the floppy page.
    a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(raiz + QStringLiteral("/disquete/TOLV2014123456789092013.dbk"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-disquete"));
    // Page 4 is shown directly, with 45 of 100 on GaugeTotal, instead of running the copy.
    a.MostraPagina(4);
    Progresso(a, "GaugeTotal", 45);
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-progresso"));
    a.hide();
  }
  {
    TFormAssistCopSeg a;
    // Keeps the default option and goes to the file name; this run writes CopSeg.cmp.
    a.BtnAvancarClick();
    a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(raiz + QStringLiteral("/CopSeg/CopSeg.cmp"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-concluida"));
    a.hide();
  }
  {
    TFormAssistCopSeg a;
    // The fourth declaration's database is removed (its NI is in the file name), so this backup
    // fails.
    QFile::remove(pasta->dados() + QStringLiteral("/TOLV2014529982247252013.FDB"));
    a.BtnAvancarClick();
    a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(raiz + QStringLiteral("/CopSeg/Outra.cmp"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistCopSeg-falha"));
    a.hide();
  }
  {
    TFormAssistRestCopSeg a;
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg"));
    a.BtnAvancarClick();
    a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(raiz + QStringLiteral("/CopSeg/CopSeg.cmp"));
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-arquivo"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-confirmacao"));
    // Pages 3, 7 and 6 are jumped to directly; on page 7, Gauge2 shows 2 of 5.
    a.MostraPagina(3);
    Progresso(a, "GaugeTotal", 60);
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-extracao"));
    a.MostraPagina(7);
    Progresso(a, "Gauge2", 2, 5);
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-atualizacao"));
    a.MostraPagina(6);
    // Pressing Avançar from page 6 gives the finished page.
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-concluida"));
    a.hide();
  }
  TColecao::FechaConexoes();
  {
    // A whole-base archive taken for one declaration's.
    TFormAssistRestCopSeg a;
    // Asks for a one-declaration restore from CopSeg.cmp, which was written as a whole-base backup
    // above.
    a.findChild<QRadioButton*>(QStringLiteral("RBCopDec"))->setChecked(true);
    a.BtnAvancarClick();
    a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(raiz + QStringLiteral("/CopSeg/CopSeg.cmp"));
    a.BtnAvancarClick();
    ctx.salva(a, QStringLiteral("TFormAssistRestCopSeg-falha"));
    a.hide();
  }
  TColecao::FechaConexoes();
  {
    TFormCopSegAuto janela;
    // GravaCopiaAutomatica runs before the bar is set to 70.
    janela.GravaCopiaAutomatica();
    Progresso(janela, "GaugeTotal", 70);
    ctx.salva(janela, QStringLiteral("TFormCopSegAuto"));
    janela.hide();
  }
  TColecao::FechaConexoes();
  // The own folder is dropped before the shared program folder is set again.
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_copia_testes
