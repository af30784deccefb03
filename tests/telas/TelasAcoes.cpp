/*
 * Draws the print preview, the print dialog and the main window's menus into pictures. The preview
 * is shown in three states of one report, then in a later batch of a long report, then in a report
 * cut short by a small disk. For the menus, the main window is built over the index and its steps,
 * and a declaration is added and opened so the declaration menus have a document behind them. A
 * popup menu is a window of its own, so a grab of the main window does not show it: each menu is
 * grabbed alone and painted onto the window's picture. At the end the declaration is deleted
 * again, and the window is destroyed before the collections and connections are closed.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

#include <memory>

#include "controles/ExibicaoErros.h"
#include "Telas.h"
#include "interface/InicioFalso.h"
#include "suporte/DiscoPequeno.h"
#include "suporte/RelatorioTeste.h"

#include "controles/TDialogoImpressao.h"
#include "controles/TFoPreview.h"
#include "interface/AcoesPrincipal.h"
#include "logica/IndicePrincipal.h"
#include "interface/TTolv2014.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_acoes_testes {

namespace {

// A menu that was never shown has no style and no size yet. Polishing it and resizing it to its
// size hint makes the grab show the whole menu rather than a widget at its default size.
QPixmap grabMenu(QMenu* menu) {
  menu->ensurePolished();
  menu->resize(menu->sizeHint());
  return menu->grab();
}

// The window with a menu of its menu bar open (and, when given, one of its sub-menus beside it).
QPixmap comMenu(TTolv2014& janela, QMenu* menu, QMenu* submenu = nullptr) {
  // The menu bar draws its titles unhovered, so the open title is painted over here: a highlight
  // fill, then the title text redrawn in the menu bar's font.
  QPixmap imagem = janela.grab();
  QPainter p(&imagem);
  p.setFont(janela.menuBar()->font());
  const QRect titulo = janela.menuBar()->actionGeometry(menu->menuAction());
  // The point below the title's left edge, in window coordinates. The open menu hangs from it.
  const QPoint canto = janela.menuBar()->mapTo(&janela, titulo.bottomLeft());
  p.fillRect(QRect(janela.menuBar()->mapTo(&janela, titulo.topLeft()), titulo.size()), QColor(0xC6, 0xD3, 0xEF));
  // The '&' mnemonic marker is removed from the title, so a title such as "&Arquivo" is drawn as
  // "Arquivo".
  p.drawText(QRect(janela.menuBar()->mapTo(&janela, titulo.topLeft()), titulo.size()), Qt::AlignCenter,
             QString(menu->title()).remove(u'&'));
  const QPixmap principal = grabMenu(menu);
  p.drawPixmap(canto, principal);
  if (submenu) {
    const QRect linha = menu->actionGeometry(submenu->menuAction());
    // The submenu sits to the right of the main menu, overlapping it by 4 pixels, level with the
    // submenu's own row. For example, a menu 200 wide with that row's top at 48 puts the submenu
    // at canto + (196, 48).
    p.drawPixmap(canto + QPoint(principal.width() - 4, linha.top()), grabMenu(submenu));
  }
  return imagem;
}

// Contexto::salva takes a widget, so the pixmap is wrapped in a label of exactly its size.
void salvaImagem(telas::Contexto& ctx, const QPixmap& imagem, const QString& nome) {
  QLabel rotulo;
  rotulo.setPixmap(imagem);
  rotulo.resize(imagem.size());
  ctx.salva(rotulo, nome);
}

}  // namespace

TOLV_TELAS(Acoes) {
  // One prepared report serves the first three pictures. Paging and zoom change only the view
  // between grabs.
  RelatorioTeste teste(400);
  {
    TFoPreview preview;
    preview.resize(1000, 760);
    preview.DefineRelatorio(&teste.rel);
    preview.show();
    // The report is prepared after it is set and the preview is shown. The first picture is the
    // view right after preparing.
    preview.Prepara();
    ctx.salva(preview, "TFoPreview");
    preview.IrPara(3);
    preview.DefineZoom(TFoPreview::Zoom::PaginaInteira);
    ctx.salva(preview, "TFoPreview-paginaInteira");
    preview.DefineZoom(TFoPreview::Zoom::Normal);
    ctx.salva(preview, "TFoPreview-normal");
  }
  {
    // The second batch of a long report: the status numbers its pages on from the first batch.
    RelatorioTeste longo(29000);
    // Pages are prepared in batches of 500, so ProximasPaginasClick moves the preview into the
    // second batch.
    longo.rel.setLotePaginas(500);
    TFoPreview preview;
    preview.resize(1000, 760);
    preview.DefineRelatorio(&longo.rel);
    preview.show();
    preview.Prepara();
    preview.ProximasPaginasClick();
    ctx.salva(preview, "TFoPreview-proximoLote");
  }
  {
    // A report cut short by a full disk: the status says it is incomplete.
    DiscoPequeno disco(60000);
    RelatorioTeste grande(14000);
    grande.anotaDiario = false;
    TFoPreview preview;
    preview.resize(1000, 760);
    preview.DefineRelatorio(&grande.rel);
    preview.show();
    preview.Prepara();
    // The preview jumps to the last page prepared before the disk filled, where the status is
    // drawn.
    preview.UltimaPagina();
    ctx.salva(preview, "TFoPreview-incompleto");
  }
  {
    TDialogoImpressao dialogo(3, 12);
    ctx.salva(dialogo, "TDialogoImpressao");
    // A third batch of 500 pages, its pages by the numbers they carry, a range being typed.
    TDialogoImpressao lote(3, 500, nullptr, 1000);
    lote.RbPaginas()->setChecked(true);
    ctx.salva(lote, "TDialogoImpressao-proximoLote");
    TDialogoImpressao configuracao(0, 0);
    ctx.salva(configuracao, "TDialogoImpressao-configuracao");
  }

  // The menus over a company's declaration of 2013, open in the window.
  ctx.pasta();
  // The shared program folder is made and pointed at before any index or collection here opens.
  FalhasBanco::Limpa();
  IndicePrincipal indice;
  PassosPrincipal passos;
  indice.SetMostraAviso(ExibeAviso);
  // The index is connected to the steps before the window is built with those same steps.
  indice.Conecta(passos);
  AmbienteFalso ambiente;
  auto janela = std::make_unique<TTolv2014>(ambiente, passos);
  janela->resize(1024, 700);
  janela->show();
  janela->setEnabled(true);
  const QString cnpj = QStringLiteral("11444777000161");
  {
    // A declaration is included in the window's collection and its items are released, all inside
    // this scope. Atualiza then refreshes the collection so the later load can find it.
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(cnpj);
    t.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA DE DEMONSTRAÇÃO LTDA"));
    t.GetEstabelecimentoResponsavel().SetNi(cnpj);
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
    janela->GetColecaoTolv().Inclui(t);
    t.LiberaItens();
    janela->GetColecaoTolv().Atualiza();
  }
  // The window's own declaration is loaded by number and year and opened, which gives the
  // declaration menus something to act on.
  TTolv& t = janela->GetTolv();
  t.GetContribuinte().SetNi(cnpj);
  t.SetAnoCalendario(QStringLiteral("2013"));
  janela->GetColecaoTolv().CarregaTolv(t);
  janela->AbrirDeclaracao();
  AcoesPrincipal& acoes = janela->Acoes();
  // The print submenu is looked up by object name. If it is not found, comMenu gets null and draws
  // the main menu alone.
  QMenu* imprimir = acoes.MenuDeclaracao()->findChild<QMenu*>(QStringLiteral("MenuImprimir"));
  salvaImagem(ctx, comMenu(*janela, acoes.MenuDeclaracao(), imprimir), "TTolv2014-menuDeclaracao");
  QMenu* copia = nullptr;
  // The loop keeps the last submenu whose title matches.
  for (QMenu* m : acoes.MenuFerramentas()->findChildren<QMenu*>())
    if (m->title().contains(QStringLiteral("segurança"))) copia = m;
  salvaImagem(ctx, comMenu(*janela, acoes.MenuFerramentas(), copia), "TTolv2014-menuFerramentas");
  salvaImagem(ctx, comMenu(*janela, acoes.MenuConsultas()), "TTolv2014-menuConsultas");
  salvaImagem(ctx, comMenu(*janela, acoes.MenuAjuda()), "TTolv2014-menuAjuda");
  {
    // The print popup does not belong to the menu bar, so it is drawn at a fixed point with its
    // receipt submenu beside it, offset the same way comMenu offsets a submenu.
    QPixmap imagem = janela->grab();
    QPainter p(&imagem);
    const QPixmap popup = grabMenu(acoes.MenuImpressao());
    p.drawPixmap(QPoint(157, 55), popup);
    QMenu* comprovante = nullptr;
    for (QMenu* m : acoes.MenuImpressao()->findChildren<QMenu*>())
      if (m->title().contains(QStringLiteral("Comprovante"))) comprovante = m;
    if (comprovante) {
      const QRect linha = acoes.MenuImpressao()->actionGeometry(comprovante->menuAction());
      p.drawPixmap(QPoint(157 + popup.width() - 4, 55 + linha.top()), grabMenu(comprovante));
    }
    // The painter is ended before the pixmap is handed on, so every drawing is in the saved
    // picture.
    p.end();
    salvaImagem(ctx, imagem, "TTolv2014-pmImpressao");
  }
  janela->FecharDeclaracao();
  {
    // The program folder is shared: the groups after this one find the index as it was.
    TErros erros;
    TTolv excluida;
    excluida.SetErros(&erros);
    excluida.GetContribuinte().SetNi(cnpj);
    excluida.SetAnoCalendario(QStringLiteral("2013"));
    // The declaration is deleted only if loading it by number and year succeeds.
    if (janela->GetColecaoTolv().CarregaTolv(excluida)) janela->GetColecaoTolv().Exclui(excluida);
    excluida.LiberaItens();
  }
  // The window goes first, while the index's collections and the connections are still open. Those
  // are closed after it.
  janela.reset();
  indice.FecharColecoes();
  TColecao::FechaConexoes();
}

}  // namespace telas_acoes_testes
