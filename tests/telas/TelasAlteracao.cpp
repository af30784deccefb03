/*
 * Builds its own program folder and writes four declarations into it, with one number appearing in
 * two years, then closes the connections. The change assistant then runs twice over that
 * collection: once picking the first row and typing a number that is refused, once picking the
 * third row and reaching the result page. Last, the folder is dropped and the program is pointed
 * back at the shared folder for the groups that follow.
 */
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

#include "Telas.h"
#include "entrega/gui/TFoAssistAlteracao.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_alteracao_testes {

namespace {

// Each declaration uses the same number for the contributor and for the responsible establishment,
// and takes the first nature. Items are released after inclusion.
void Cria(TColecaoTolv& colecao, const QString& ni, const QString& ano, const QString& nome) {
  TErros erros;
  TTolv t;
  t.SetErros(&erros);
  t.GetContribuinte().SetNi(ni);
  t.GetContribuinte().GetNome().SetValor(nome);
  t.GetEstabelecimentoResponsavel().SetNi(ni);
  t.SetAnoCalendario(ano);
  t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
  colecao.Inclui(t);
  t.LiberaItens();
}

void Digita(QWidget& janela, const char* caixa, const QString& texto) {
  // The caller runs the box's exit handlers after this, as leaving the box would.
  auto* c = janela.findChild<QLineEdit*>(QString::fromLatin1(caixa));
  c->setFocus();
  c->setText(texto);
}

}  // namespace

TOLV_TELAS(Alteracao) {
  // A program folder of the pictures' own: the change renames databases.
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  {
    TColecaoTolv colecao;
    Cria(colecao, QStringLiteral("11444777000161"), QStringLiteral("2013"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"));
    Cria(colecao, QStringLiteral("11444777000242"), QStringLiteral("2013"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"));
    Cria(colecao, QStringLiteral("33000167000101"), QStringLiteral("2013"), QStringLiteral("PETROLEO DO CERRADO SA"));
    Cria(colecao, QStringLiteral("33000167000101"), QStringLiteral("2012"), QStringLiteral("PETROLEO DO CERRADO SA"));
  }
  // Connections from the writing collection are closed before the assistant's collection opens.
  TColecao::FechaConexoes();
  {
    TColecaoTolv colecao;
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    {
      TFoAssistAlteracao a(nullptr, colecao, tolv);
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao"));
      a.BtnAvancarClick();
      // The selected row is what the next page acts on, so it is set before advancing.
      a.findChild<QTableWidget*>(QStringLiteral("DBGrDeclaracao"))->setCurrentCell(0, 0);
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao-lista"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao-cnpj"));
      // Taken in the same year: refused on the result page.
      Digita(a, "DeCpfCnpj4", QStringLiteral("0002"));
      Digita(a, "DeCpfCnpj5", QStringLiteral("42"));
      a.DeCpfCnpj4Exit();
      a.DeCpfCnpj5Exit();
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao-cnpjdigitado"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao-cadastrado"));
      // Each assistant is hidden before its scope destroys it.
      a.hide();
    }
    {
      TFoAssistAlteracao a(nullptr, colecao, tolv);
      a.BtnAvancarClick();
      // The third row is picked this time, and different digits lead to the result page.
      a.findChild<QTableWidget*>(QStringLiteral("DBGrDeclaracao"))->setCurrentCell(2, 0);
      a.BtnAvancarClick();
      Digita(a, "DeCpfCnpj4", QStringLiteral("0002"));
      Digita(a, "DeCpfCnpj5", QStringLiteral("92"));
      a.DeCpfCnpj4Exit();
      a.DeCpfCnpj5Exit();
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistAlteracao-resultado"));
      a.hide();
    }
    tolv.LiberaItens();
  }
  TColecao::FechaConexoes();
  pasta.reset();
  // Restores the shared program folder that this group's own folder replaced.
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_alteracao_testes
