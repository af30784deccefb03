/*
 * Drives the declaration generation wizard through its pages and saves a picture at each, over a
 * program folder, a fixed drive and a system folder of its own. TOLV_PASTA_SISTEMA points to the
 * system folder, whose ini file names a folder holding a copied library, so the transmit steps
 * find a program; the variable is put back at the end. SecoesDaTela takes the place of the
 * wizard's verification. It gives a clean run or a run with two findings, and it can call a hook
 * partway through that saves a picture or throws. The blocks share one declaration and collection,
 * and they delete the written file or its receipt where they need a fresh write.
 */
#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "Telas.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/ISecoesVerificacao.h"
#include "entrega/gui/TFoAssistGeracao.h"
#include "entrega/gui/TFrTolvVerifica.h"
#include "entrega/TVerificacaoPendencias.h"
#include "plataforma/bd/ErroBanco.h"
#include "nucleo/mensagens/ETolvError.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/UnidadesFalsas.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_geracao_testes {

namespace {

// A clean verification, or one with a finding of each kind.
class SecoesDaTela : public ISecoesVerificacao {
 public:
  // comErros is fixed at construction and chooses between the clean run and the failing one.
  explicit SecoesDaTela(bool comErros) : m_comErros(comErros) {}
  // Called while the run is under way.
  std::function<void()> durante;
  // Adds 12 to the caller's counter and one title, then runs the hook, so a throw from the hook
  // leaves after the title and before any finding.
  bool Verificar(TTolv&, TErros& erros, IQuadroSecoes& v, int& contador) override {
    contador += 12;
    v.IncluiTitulo(QStringLiteral("10Beneficiários"));
    if (durante) durante();
    if (m_comErros) {
      // The two findings differ only in their fourth argument, 1 and 0.
      AdicionaPendencia<ETolvError>(erros, Mensagens::kValoresZerados, {}, 1, QStringLiteral("1"), QStringLiteral("9"), 25);
      AdicionaPendencia<ETolvError>(erros, Mensagens::kValoresZerados, {}, 0, QStringLiteral("1"), QStringLiteral("9"), 25);
      v.IncluiErros(erros);
      // erros is cleared once the frame has taken the findings, so it starts empty on the next
      // run.
      erros.Limpa();
    }
    // The result is false only when findings were added.
    return !m_comErros;
  }

 private:
  bool m_comErros;
};

}  // namespace

TOLV_TELAS(Geracao) {
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  // Written files go to a home drive of the pictures' own.
  QTemporaryDir casa;
  // The temporary dir is the only drive, a fixed one named casa.
  UnidadesFalsas unidades{{Unidade{casa.path(), TipoUnidade::Fixa, QStringLiteral("casa"), true}}};
  // The transmission program is the tests' stand-in, in a system folder of the pictures' own.
  QTemporaryDir sistema, programa;
  // Kept so the variable can be restored at the end.
  const QByteArray sistemaAntes = qgetenv("TOLV_PASTA_SISTEMA");
  qputenv("TOLV_PASTA_SISTEMA", sistema.path().toUtf8());
  {
    QFile ini(sistema.filePath(QStringLiteral("kal-von.ini")));
    if (ini.open(QIODevice::WriteOnly))
      ini.write("[Kal-Von]\r\nVersao=200801\r\nPath=" + programa.path().toUtf8() + "\r\n");
    QFile::copy(CaminhoConstrucao(TOLV_VELDRA_FALSA), programa.filePath(QStringLiteral("VELDRA21.DLL")));
  }
  // The path expected for the written file; it repeats the NI and year set below.
  const QString gravado = casa.path() + QStringLiteral("/Declaracoes Gravadas BVD/Tolv2014/11444777000161/2013/"
                                                       "11444777000161-TOLV-2014-2013-ORIGI-NORMAL.DEC");
  {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("PADARIA PAO QUENTE LTDA"));
    tolv.GetEstabelecimentoResponsavel().SetNi(QStringLiteral("11444777000161"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    tolv.SetTipoDeclaracao(QStringLiteral("O"));
    tolv.SetNatureza(tolv.GetNaturezas().BuscaNatureza(0));
    tolv.GetResponsavel().SetNi(QStringLiteral("98765432100"));
    tolv.GetResponsavel().GetNome().SetValor(QStringLiteral("FULANO DE TAL"));
    TColecaoTolv colecao;
    // Records the declaration in the collection the wizard receives.
    colecao.Inclui(tolv);
    SecoesDaTela limpa(false), comErros(true);
    {
      TFoAssistGeracao a(nullptr, tolv, colecao);
      // Each wizard gets its sections before the first press, which leads to the verification
      // picture.
      a.FrTolvVerifica().Verificacao().SetSecoes(&limpa);
      ctx.salva(a, QStringLiteral("TFoAssistGeracao"));
      // The state is typed into the combo's edit text.
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-uf"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-verificacao"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-local"));
      // The writing page as it shows while the writer works.
      a.MostraPagina(4);
      // The writing gauge is set to 40 by hand.
      a.findChild<QProgressBar*>(QStringLiteral("GaugeGravando1"))->setValue(40);
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-gravando"));
      // Goes back to page 3 so that the next press continues from the location page.
      a.MostraPagina(3);
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-transmitir"));
      // click() is used rather than setChecked, so the button's click handling runs.
      a.findChild<QRadioButton*>(QStringLiteral("RBSim"))->click();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-transmitirsim"));
      // The program accepts the file and writes its receipt beside it.
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-transmissao"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-sucesso"));
      // Pages 9 and 10 are jumped to directly.
      a.MostraPagina(9);
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-recibo"));
      a.MostraPagina(10);
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-certificado"));
      a.hide();
    }
    {
      // The program refuses the file: its failure line and message; then no program at all.
      QFile::remove(ArquivoDeclaracao::TrocaExtensao(gravado, QStringLiteral("REC")));
      QFile resposta(gravado + QStringLiteral(".resposta"));
      if (resposta.open(QIODevice::WriteOnly))
        resposta.write("99\nDeclara\xE7\xE3o recusada: assinatura digital inv\xE1lida.");
      resposta.close();
      for (const bool instalado : {true, false}) {
        // The second pass removes the ini, so no program is found.
        if (!instalado) QFile::remove(sistema.filePath(QStringLiteral("kal-von.ini")));
        // Each pass writes the file again.
        QFile::remove(gravado);
        TFoAssistGeracao a(nullptr, tolv, colecao);
        a.FrTolvVerifica().Verificacao().SetSecoes(&limpa);
        a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
        // Three presses reach the transmit question; yes and one more press then transmit.
        a.BtnAvancarClick();
        a.BtnAvancarClick();
        a.BtnAvancarClick();
        a.findChild<QRadioButton*>(QStringLiteral("RBSim"))->click();
        a.BtnAvancarClick();
        ctx.salva(a, instalado ? QStringLiteral("TFoAssistGeracao-transmissaorecusada")
                               : QStringLiteral("TFoAssistGeracao-transmissaosemprograma"));
        a.hide();
      }
      // The response file is removed so that later blocks see none.
      resposta.remove();
    }
    {
      // Written already and a receipt beside it: page 6 with the receipt text.
      TFoAssistGeracao a(nullptr, tolv, colecao);
      a.FrTolvVerifica().Verificacao().SetSecoes(&limpa);
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      a.BtnAvancarClick();
      a.BtnAvancarClick();
      QFile rec(QString(casa.path() + QStringLiteral("/Declaracoes Gravadas BVD/Tolv2014/11444777000161/2013/"
                                                     "11444777000161-TOLV-2014-2013-ORIGI-NORMAL.REC")));
      // An empty REC file is enough. It is made after the location page and before the press that
      // writes.
      if (rec.open(QIODevice::WriteOnly)) rec.close();
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-reciboexistente"));
      a.hide();
    }
    {
      // The verification page while the run is under way.
      TFoAssistGeracao a(nullptr, tolv, colecao);
      SecoesDaTela emCurso(false);
      // The lambda holds a by reference, and the picture is taken inside Verificar while the run
      // is under way.
      emCurso.durante = [&] { ctx.salva(a, QStringLiteral("TFoAssistGeracao-verificando")); };
      a.FrTolvVerifica().Verificacao().SetSecoes(&emCurso);
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      a.BtnAvancarClick();
      a.hide();
    }
    {
      TFoAssistGeracao a(nullptr, tolv, colecao);
      a.FrTolvVerifica().Verificacao().SetSecoes(&comErros);
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-verificacaoerros"));
      // Pressing on after the findings gives the errors page.
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-erros"));
      a.hide();
    }
    {
      // The database refuses the verification: the frame's stop line, then the page that says why.
      TFoAssistGeracao a(nullptr, tolv, colecao);
      SecoesDaTela recusada(false);
      recusada.durante = [] {
        // Thrown from inside Verificar after the title, with code -901.
        throw bd::ErroBanco(QStringLiteral("lock conflict on no wait transaction\n-deadlock"), -901);
      };
      a.FrTolvVerifica().Verificacao().SetSecoes(&recusada);
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-verificacaorecusada"));
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-recusada"));
      a.hide();
    }
    {
      // Eight lines withholding the most a line can: a total tax the file's fifteen digits cannot carry.
      QStringList meses, valores;
      // Twelve months plus the thirteenth make 13 columns.
      for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"}) {
        meses << QStringLiteral("VL_RETIDO_") + QLatin1String(mes);
        valores << QStringLiteral("99999999999.99");
      }
      // Keys 900 to 907, NIs 200000000 to 200000007, names A to H. Each line withholds 13 ×
      // 9,999,999,999,999 = 129,999,999,999,987 centavos, fifteen digits; eight lines make
      // 1,039,999,999,999,896, sixteen digits.
      for (int i = 0; i < 8; ++i)
        pasta->roda(tolv.GetNomeBancoDeclaracao(),
                    QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                                   "NM_NM_EMPR, %1) VALUES (%2, 1, '0561', '1', '%3', 'BENEFICIARIO %4', %5)")
                        .arg(meses.join(u','))
                        .arg(900 + i)
                        .arg(200000000 + i)
                        .arg(QChar(u'A' + i))
                        .arg(valores.join(u',')));
      // The file and its receipt are both removed, so this run writes anew.
      QFile::remove(gravado);
      QFile::remove(ArquivoDeclaracao::TrocaExtensao(gravado, QStringLiteral("REC")));
      TFoAssistGeracao a(nullptr, tolv, colecao);
      a.FrTolvVerifica().Verificacao().SetSecoes(&limpa);
      a.findChild<QComboBox*>(QStringLiteral("DBLCUF"))->setEditText(QStringLiteral("SP"));
      a.BtnAvancarClick();
      a.BtnAvancarClick();
      // The third press goes past the location page and reaches the total-tax picture.
      a.BtnAvancarClick();
      ctx.salva(a, QStringLiteral("TFoAssistGeracao-impostototal"));
      a.hide();
    }
    tolv.LiberaItens();
  }
  // The connections close before the own folder is dropped; then the shared program folder and the
  // environment variable come back.
  TColecao::FechaConexoes();
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
  qputenv("TOLV_PASTA_SISTEMA", sistemaAntes);
}

}  // namespace telas_geracao_testes
