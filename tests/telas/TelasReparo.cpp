/*
 * Captures the database-repair window on a damaged declaration. Four declarations are created in a
 * temporary program folder; then the company's file is filled with rows and one data page of its
 * BENEFICIARIOS table is zeroed. The window lists the declarations, only the damaged one is
 * selected, and a fake message box answers Sim so that OKBtnClick runs through without a dialog. A
 * hook on the log saves the window once mid-run, and it is saved again when done. The temporary
 * folder is then removed and the program folder set back to the context's.
 */
#include <QPlainTextEdit>

#include "Telas.h"
#include "controles/TGradeDeclaracoes.h"
#include "copia/gui/TFoRepararBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/BancoDanificado.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_reparo_testes {

namespace {

// Each call creates one 2013 declaration in the collection, with the nature looked up by code;
// errors go to a local TErros, and the items are freed after Inclui.
void Cria(TColecaoTolv& colecao, const QString& ni, const QString& nome, int natureza) {
  TErros erros;
  TTolv t;
  t.SetErros(&erros);
  t.GetContribuinte().SetNi(ni);
  t.GetContribuinte().GetNome().SetValor(nome);
  t.GetEstabelecimentoResponsavel().SetNi(ni);
  t.SetAnoCalendario(QStringLiteral("2013"));
  t.SetNatureza(t.GetNaturezas().BuscaNatureza(natureza));
  colecao.Inclui(t);
  t.LiberaItens();
}

}  // namespace

TOLV_TELAS(Reparo) {
  // Held by pointer so that reset can remove it before the program folder is set back to the
  // context's.
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  {
    TColecaoTolv colecao;
    Cria(colecao, QStringLiteral("11444777000161"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"), 1);
    Cria(colecao, QStringLiteral("11444777000242"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA FILIAL NORTE"), 1);
    Cria(colecao, QStringLiteral("12345678909"), QStringLiteral("MARIA DAS GRACAS DE OLIVEIRA"), 9);
    Cria(colecao, QStringLiteral("52998224725"), QStringLiteral("JOSE CARLOS PEREIRA"), 9);
  }
  // Closed before the file is altered, so no open connection holds it.
  TColecao::FechaConexoes();
  // The company's database damaged the way a crash leaves one: a data page of zeros.
  const QString arquivo = QStringLiteral("TOLV2014114447770001612013.FDB");
  const QString banco = pasta->dados() + u'/' + arquivo;
  banco_danificado::Povoa(banco, 400);
  banco_danificado::ZeraPaginaDeDados(banco, QStringLiteral("BENEFICIARIOS"));

  CaixaMensagemFalsa caixa;
  {
    TFoRepararBanco janela;
    janela.AbreDeclaracoes();
    ctx.salva(janela, QStringLiteral("TFoRepararBanco"));
    auto* grade = janela.findChild<TGradeDeclaracoes*>(QStringLiteral("DBGrDeclaracao"));
    const auto& linhas = grade->Modelo().Linhas();
    for (int i = 0; i < int(linhas.size()); ++i)
      if (linhas[size_t(i)].arquivo == arquivo) grade->Seleciona(i);
    // Drawn once more while the backup runs, with Parar in place of Cancelar.
    bool desenhada = false;
    QObject::connect(janela.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), &QPlainTextEdit::textChanged, &janela,
                     [&] {
                       // The flag limits this to one save, on the first log change that ends with
                       // that text.
                       if (desenhada || !janela.Log().endsWith(QStringLiteral("Iniciando Cópia"))) return;
                       desenhada = true;
                       ctx.salva(janela, QStringLiteral("TFoRepararBanco-executando"));
                     });
    // Queued before OKBtnClick so that the question the run asks is answered without a real
    // dialog.
    caixa.responde(ResultadoMensagem::Sim);
    janela.OKBtnClick();
    ctx.salva(janela, QStringLiteral("TFoRepararBanco-concluida"));
    janela.hide();
  }
  TColecao::FechaConexoes();
  // The temporary folder goes only after the window and every connection are gone.
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_reparo_testes
