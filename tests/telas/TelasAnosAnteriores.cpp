/*
 * Walks the import assistant through its pages and side panels in a program folder of its own. The
 * pages covered are an old-format text file, a compressed file whose work is cancelled by a timer,
 * the panel for a repeated line, the error page, a refused library, the income-statement pages and
 * the first page of the statement error report. The compression library path in the settings is
 * set for its cases and written back empty after each one. At the end the connections are closed,
 * the folder is dropped and the program is pointed back at the shared folder.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

#include "Telas.h"
#include "controles/TGradeDeclaracoes.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"
#include "validador/AnosAnterioresTeste.h"
#include "validador/ImportacaoAnosAnteriores.h"
#include "validador/RelatorioErrosComprovante.h"
#include "validador/gui/TFoAssistImportacao.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_anos_anteriores_testes {

namespace {

using namespace anos_anteriores_teste;

const QString kAntiga = QStringLiteral("11222333000181");

// One header record, the declarant, then 12 beneficiary lines numbered from 3, cycling through
// four numbers and names. For i = 5 the line is number 8 for kBia, "BIA DE SOUZA", with values
// 123456 + 50000 = 173456 and 7890 × 5 = 39450.
QString ArquivoAntigo(const QString& pasta) {
  QStringList linhas{Registro(60, {{1, QStringLiteral("TOLV")}, {37, QStringLiteral("2008")}}),
                     Declarante(kAntiga, QStringLiteral("2008"), QStringLiteral("COMERCIAL DE ALIMENTOS ANTIGA LTDA"))};
  const char* const nomes[] = {"ANA DE SOUZA", "BIA DE SOUZA", "CAIO DE SOUZA", "DINO DE SOUZA"};
  const QString cpfs[] = {kAna, kBia, kCaio, kFinanceiro};
  for (int i = 0; i < 12; ++i)
    linhas << Beneficiario(i + 3, kAntiga, cpfs[i % 4], QString::fromLatin1(nomes[i % 4]), 123456 + i * 10000, 7890 * i);
  return EscreveLinhas(pasta, QStringLiteral("antiga.txt"), linhas);
}

// Six statement lines of mixed shape: full amounts, a blank field beside one with a letter in it,
// a line for kFora with no fields, raw text, and two short amount lines.
QString ArquivoComprovantes(const QString& pasta) {
  return EscreveLinhas(
      pasta, QStringLiteral("comprovantes.txt"),
      {Linha(kAna, {Centavos(123456), Centavos(50000), QString(), QString(), QString(), QString(), Centavos(9900)},
             QStringLiteral("BOLSA DE ESTUDOS"), QStringLiteral("Valores pagos pela matriz")),
       Linha(kBia, {QString(15, u' '), QStringLiteral("00000000012A345")}), Linha(kFora),
       QStringLiteral("52998224725 LINHA CURTA"), Linha(kCaio, {Centavos(700)}), Linha(kAna, {Centavos(1)})});
}

// Advancing goes through the button's click, the same path a user's click takes.
void Avanca(TFoAssistImportacao& a) { a.BtnAvancar()->click(); }

}  // namespace

TOLV_TELAS(AnosAnteriores) {
  // A program folder of the pictures' own: the import writes its logs and statements there.
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  CriaDeclaracao(*pasta, kMatriz, QStringLiteral("2013"));
  const QString dir = pasta->caminho();
  const QString antigo = ArquivoAntigo(dir);
  {
    TColecaoTolv indice;
    {
      TFoAssistImportacao a(indice);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao"));
      Avanca(a);
      a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(antigo);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-arquivo"));
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-declarante"));
      auto* ano = a.findChild<QComboBox*>(QStringLiteral("CbAnoRet"));
      // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
      // emitted by hand to run the assistant's handler.
      ano->setCurrentIndex(1);
      emit ano->activated(1);
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-amostra"));
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-resumo"));
      a.hide();
    }
    {
      // A written declaration that the stand-in library takes its time with, cancelled.
      TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
      // The file is written and closed before the assistant reads it.
      QFile lenta(dir + QStringLiteral("/lenta.D10"));
      if (lenta.open(QIODevice::WriteOnly)) lenta.write("LENTO\r\nTOLVCMP\r\n");
      lenta.close();
      TFoAssistImportacao d(indice);
      Avanca(d);
      d.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(lenta.fileName());
      // The timer is armed before Avanca. Once 700 ms pass, it grabs whatever page the assistant
      // shows from the event loop and presses cancel.
      QTimer::singleShot(700, &d, [&] {
        ctx.salva(d, QStringLiteral("TFoAssistImportacao-descompressao"));
        d.CancelBtn()->click();
      });
      Avanca(d);
      // Written back empty so the later cases run without this library.
      TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), QString());

      TFoAssistImportacao a(indice);
      // Jumps straight to page 6 without walking the pages before it.
      a.MostraPagina(6);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-importando"));
      // A stored line that comes again: the panel that asks what to keep.
      TTolv tolv;
      tolv.SetAnoCalendario(QStringLiteral("2013"));
      // Base line: 3,500.00 income and 210.00 withheld each month. Imported line for kAna under
      // code "0561": 1,200.00 income and 110.00 deduction each month.
      TTolvItem base(tolv, tolv), importado(tolv, tolv), soma(tolv, tolv);
      importado.GetBeneficiario().SetNi(kAna);
      importado.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
      for (int mes = 1; mes <= 12; ++mes) {
        base.GetTributaveis().GetRendimento(mes).SetValorMonetario(Valor::deCentavos(350000));
        base.GetTributaveis().GetRetido(mes).SetValorMonetario(Valor::deCentavos(21000));
        importado.GetTributaveis().GetRendimento(mes).SetValorMonetario(Valor::deCentavos(120000));
        importado.GetTributaveis().GetDeducao(mes).SetValorMonetario(Valor::deCentavos(11000));
      }
      // Queued before the call, so it runs from the event loop once DecideAcaoTolvItem is under
      // way. It picks the complement choice, grabs the panel and advances.
      QTimer::singleShot(0, &a, [&] {
        a.findChild<QRadioButton*>(QStringLiteral("RBComplementa"))->setChecked(true);
        ctx.salva(a, QStringLiteral("TFoAssistImportacao-conflito"));
        Avanca(a);
      });
      // The apply-to-all state starts at 0 and is passed by reference to the decision.
      uint8_t todos = 0;
      a.DecideAcaoTolvItem(base, importado, soma, todos);
      a.hide();
    }
    {
      // A written declaration without the outside library.
      QFile escrita(dir + QStringLiteral("/antiga.D10"));
      // The file holds only the marker line, and the library setting is empty, so the second
      // Avanca lands on the error page.
      if (escrita.open(QIODevice::WriteOnly)) escrita.write("TOLVCMP\r\n");
      escrita.close();
      TFoAssistImportacao a(indice);
      Avanca(a);
      a.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(escrita.fileName());
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-erro"));
      a.hide();
      // The library where any user may write without the sticky bit: refused, and told.
      const QString aberta = dir + QStringLiteral("/aberta");
      QDir().mkpath(aberta);
      QFile::copy(CaminhoConstrucao(TOLV_VEVIVAV_FALSA), aberta + QStringLiteral("/vevivav10.dll"));
      QFile::setPermissions(aberta, QFileDevice::Permissions(0x7777));
      // The settings point at the library copied into the opened folder, so the assistant refuses
      // that path.
      TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), aberta + QStringLiteral("/vevivav10.dll"));
      TFoAssistImportacao r(indice);
      Avanca(r);
      r.findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(escrita.fileName());
      Avanca(r);
      ctx.salva(r, QStringLiteral("TFoAssistImportacao-biblioteca-recusada"));
      r.hide();
      TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), QString());
    }
    {
      // The income-statement pages.
      TFoAssistImportacao a(indice);
      // The size is set before the pages are entered. The file is chosen, then the assistant jumps
      // to state 8.
      a.resize(760, 420);
      a.AbreDeclaracoes();
      a.Importacao().DefineArquivo(ArquivoComprovantes(dir));
      a.EntraNoEstado(8);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-declaracoes"));
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-amostracomprovante"));
      Avanca(a);
      ctx.salva(a, QStringLiteral("TFoAssistImportacao-comprovantes"));
      a.hide();
      // The report is built from the statement log root and the rejected list. The callback puts
      // its first page in a label and saves it.
      ExecutaErrosImportComprovante(a.RaizLogComprovante(), a.RejeitadosComprovante(), [&](relatorio::Relatorio& rel) {
        QLabel pagina;
        pagina.setPixmap(telas::PrimeiraPagina(rel));
        pagina.resize(pagina.pixmap().size());
        ctx.salva(pagina, QStringLiteral("RelatorioErrosComprovante"));
      });
    }
  }
  // Closing the connections before dropping the folder leaves no database open inside it.
  TColecao::FechaConexoes();
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_anos_anteriores_testes
