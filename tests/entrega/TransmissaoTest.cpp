// The hand-over to the transmission program (the result frame) for each answer of the stand-in
// library, and the transmission wizard's routes and messages over a folder of written files.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <stdexcept>

#include "TransmissaoTeste.h"
#include "controles/PontosEntrada.h"
#include "entrega/gui/TFoAssistTransmissao.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "entrega/gui/TFrResultTrans.h"
#include "nucleo/configuracao/UtilSistema.h"
#include "suporte/ShellFalso.h"

// Its own scope: the test programs are built several files to a unit.
namespace transmissao_testes {

namespace {

using namespace transmissao_teste;

// Expected both when the settings file is absent and when the library file is gone from the
// program folder, so the two cases can't be told apart by the message.
const QString kNaoInstalado = QStringLiteral(
    "O Kalvorin não está instalado no seu computador. Faça a cópia do programa da página da Brenvald e instale-o.");

// Each test gets a fresh result frame over the shared written-file tree; the certificate is set
// through the class, not the object, so it is reset to 0 here or a 1 set by one test would reach
// the next.
class Delivery : public ComArquivos {
 protected:
  void SetUp() override {
    ComArquivos::SetUp();
    m_frame = std::make_unique<TFrResultTrans>();
    m_frame->resize(600, 300);
    TFrResultTrans::SetCertificado(0);
  }
  // The frame goes first, so it never outlives the fake drives and program folder that the base
  // fixture removes.
  void TearDown() override {
    m_frame.reset();
    ComArquivos::TearDown();
  }
  // Builds the usual written-file path, e.g. "11144477735" gives Padrao() +
  // "11144477735/2013/11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC", writes a declaration for that
  // number with its envelope, and returns the path.
  QString Arquivo(const QString& ni) {
    return Escreve(Padrao() + ni + QStringLiteral("/2013/") + ni + QStringLiteral("-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
                   Declaracao("DECPF|" + ni.toLatin1() + "|ANA|"));
  }

  std::unique_ptr<TFrResultTrans> m_frame;
};

// Three files: one with no answer file, one answered 2 and one answered 99; rows and messages keep
// the order of GetArquivos.
TEST_F(Delivery, OneRowPerFileAsTheAnswerSays) {
  InstalaPrograma();
  const QString aceita = Arquivo(QStringLiteral("11144477735"));
  const QString avisada = Arquivo(QStringLiteral("00000000191"));
  const QString recusada = Arquivo(QStringLiteral("52998224725"));
  // Each "\n" or "\r\n" in an answer's message is expected to come back as two spaces.
  Responde(avisada, 2, "Declara\xE7\xE3o recebida com aviso:\nconfira o recibo.");
  Responde(recusada, 99, "Declara\xE7\xE3o recusada.\r\nAssinatura inv\xE1lida.");
  m_frame->GetArquivos() = {aceita, avisada, recusada};
  m_frame->Transmite();
  // Each row is a two-character prefix plus the path: "20" for the unanswered file, "40" for
  // result 2, "10" for result 99, matching the Prefixo table.
  EXPECT_EQ(m_frame->Linhas(), QStringList({QStringLiteral("20") + aceita, QStringLiteral("40") + avisada,
                                            QStringLiteral("10") + recusada}));
  EXPECT_EQ(m_frame->Mensagens(),
            QStringList({QStringLiteral("Declaração recebida.  Certificado: 0"),
                         QStringLiteral("Declaração recebida com aviso:  confira o recibo."),
                         QStringLiteral("Declaração recusada.  Assinatura inválida.")}));
  // One "20" row is enough for receipts to be offered, even with a warning and a refusal beside
  // it.
  EXPECT_TRUE(m_frame->ImprimeRecibos());
  EXPECT_FALSE(m_frame->MostraAviso());
  auto* lista = m_frame->findChild<QListWidget*>(QStringLiteral("LbxResultado"));
  auto* memo = m_frame->findChild<QPlainTextEdit*>(QStringLiteral("MeErro"));
  EXPECT_TRUE(lista->isEnabled());
  // After a hand-over the first row is current and the memo shows its message; moving the row
  // moves the message.
  EXPECT_EQ(lista->currentRow(), 0);
  EXPECT_EQ(memo->toPlainText(), m_frame->Mensagens()[0]);
  lista->setCurrentRow(2);
  EXPECT_EQ(memo->toPlainText(), m_frame->Mensagens()[2]);
  // Limpa clears both the memo and the stored messages.
  m_frame->Limpa();
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  EXPECT_TRUE(m_frame->Mensagens().isEmpty());
}

// Results 1004, 4896 and 6200 all give "40" rows, and with no "20" row there is no receipt to
// print.
TEST_F(Delivery, OnlyWarningsOfOtherCodesBringNoReceipt) {
  InstalaPrograma();
  QStringList arquivos;
  for (const char* ni : {"11144477735", "00000000191", "52998224725"}) arquivos << Arquivo(QString::fromLatin1(ni));
  Responde(arquivos[0], 1004, "Aguarde.");
  Responde(arquivos[1], 4896, "Aguarde.");
  Responde(arquivos[2], 6200, "Aguarde.");
  m_frame->GetArquivos() = arquivos;
  m_frame->Transmite();
  for (const QString& linha : m_frame->Linhas()) EXPECT_TRUE(linha.startsWith(u"40")) << linha.toStdString();
  EXPECT_FALSE(m_frame->ImprimeRecibos());
}

// Without InstalaPrograma there is no settings file in the system folder; the same frame and file
// list are then reused for each case.
TEST_F(Delivery, ProgramMissingOrOutOfDate) {
  m_frame->GetArquivos() = {Arquivo(QStringLiteral("11144477735"))};
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Aviso(), kNaoInstalado);

  // Installs with a version number smaller than the "200801" that InstalaPrograma writes by
  // default.
  InstalaPrograma("200712");
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Aviso(), QStringLiteral("A versão do Kalvorin instalada no seu computador está desatualizada. Faça a "
                                             "cópia da versão correta da página da Brenvald e instale-o."));
  // The library missing from the program's folder.
  InstalaPrograma();
  // Settings stay valid; only the library file is taken away.
  QFile::remove(m_programa.filePath(QStringLiteral("VELDRA21.DLL")));
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Aviso(), kNaoInstalado);
  // The call log is never written in any of the three attempts, so Chamadas returns an empty
  // string.
  EXPECT_TRUE(Chamadas().isEmpty());
  EXPECT_FALSE(m_frame->ImprimeRecibos());
}

TEST_F(Delivery, NoFileSelected) {
  InstalaPrograma();
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Aviso(), QStringLiteral("Nenhuma declaração foi selecionada."));
  EXPECT_TRUE(m_frame->Linhas().isEmpty());
}

// A path over the length limit gets a "10" row of its own while the next file is still handed
// over.
TEST_F(Delivery, PathTooLongRefusedAndTheOthersGoOn) {
  InstalaPrograma();
  // Appends a 27-character folder name until the folder alone reaches 260 characters, so the full
  // path is well past the limit named in the message.
  QString pasta = Padrao();
  while (pasta.size() < 260) pasta += QStringLiteral("pasta-de-nome-bem-comprido/");
  const QString longo = Escreve(pasta + QStringLiteral("11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
                                Declaracao("DECPF|11144477735|ANA|"));
  const QString curto = Arquivo(QStringLiteral("00000000191"));
  m_frame->GetArquivos() = {longo, curto};
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Linhas(), QStringList({QStringLiteral("10") + longo, QStringLiteral("20") + curto}));
  EXPECT_TRUE(m_frame->Mensagens()[0].contains(QStringLiteral("255 caracteres")));
  // One log line means only the short path reached the library.
  EXPECT_EQ(Chamadas().count(u'\n'), 1);
  EXPECT_TRUE(m_frame->findChild<QListWidget*>(QStringLiteral("LbxResultado"))->isEnabled());
}

// The written-file route: an empty entry in GetArquivos takes the path given to SetArquivoGravado.
TEST_F(Delivery, CertificateAndFileWrittenLast) {
  InstalaPrograma();
  const QString arquivo = Arquivo(QStringLiteral("11144477735"));
  // The writing wizard's road: one empty entry stands for the file just written.
  m_frame->SetArquivoGravado(arquivo.chopped(4) + QStringLiteral(".dec"));
  m_frame->GetArquivos() = {QString()};
  // Certificate 1 appears as the field after the path in the call log.
  TFrResultTrans::SetCertificado(1);
  m_frame->Transmite();
  EXPECT_EQ(m_frame->Linhas(), QStringList{QStringLiteral("20") + arquivo});
  EXPECT_TRUE(Chamadas().startsWith(arquivo + QStringLiteral("|1|")));
  // The receipt beside the file.
  EXPECT_TRUE(QFile::exists(arquivo.chopped(3) + QStringLiteral("REC")));
}

// A hand-over that fails on our side for the second file.
class ResultadoQueFalha : public TFrResultTrans {
 protected:
  // Throws on the second call only; the first and third go to the real hand-over.
  int EntregaArquivo(ProgramaTransmissao& programa, uintptr_t janela, const QString& caminho, QString& mensagem) override {
    if (++m_chamadas == 2) throw std::runtime_error("disco desconectado");
    return TFrResultTrans::EntregaArquivo(programa, janela, caminho, mensagem);
  }

 private:
  // Counts calls to EntregaArquivo across one Transmite.
  int m_chamadas = 0;
};

TEST_F(Delivery, OurFailureShowsAFailureRowAndLeavesTheListUsable) {
  InstalaPrograma();
  // A separate frame on the stack; the fixture's m_frame stays unused here.
  ResultadoQueFalha frame;
  const QString a = Arquivo(QStringLiteral("11144477735"));
  const QString b = Arquivo(QStringLiteral("00000000191"));
  const QString c = Arquivo(QStringLiteral("52998224725"));
  frame.GetArquivos() = {a, b, c};
  frame.Transmite();
  // The failed file says so; the one never reached is not left "being handed over" either.
  EXPECT_EQ(frame.Linhas(), QStringList({QStringLiteral("20") + a, QStringLiteral("10") + b, QStringLiteral("10") + c}));
  ASSERT_EQ(frame.Mensagens().size(), 3);
  // The exception text ends the failed row's message.
  EXPECT_TRUE(frame.Mensagens()[1].endsWith(QStringLiteral("disco desconectado")));
  auto* lista = frame.findChild<QListWidget*>(QStringLiteral("LbxResultado"));
  EXPECT_TRUE(lista->isEnabled());
  lista->setCurrentRow(1);
  EXPECT_EQ(frame.findChild<QPlainTextEdit*>(QStringLiteral("MeErro"))->toPlainText(), frame.Mensagens()[1]);
  // The first file's "20" still offers receipts after the failure.
  EXPECT_TRUE(frame.ImprimeRecibos());
}

// Result 0 gives "20", only 2, 1004, 4896 and 6200 give "40", and anything else gives "10"; 1005
// checks that a neighbour of 1004 is not taken as a warning.
TEST(ResultPrefix, Table) {
  for (int r : {2, 1004, 4896, 6200}) EXPECT_EQ(TFrResultTrans::Prefixo(r), QStringLiteral("40")) << r;
  EXPECT_EQ(TFrResultTrans::Prefixo(0), QStringLiteral("20"));
  for (int r : {1, 3, 99, -1, 1005}) EXPECT_EQ(TFrResultTrans::Prefixo(r), QStringLiteral("10")) << r;
}

// The wizard over two written files without receipt and one with.
class TransmissionWizard : public ComArquivos {
 protected:
  // The third file has a .REC beside it, so the search finds only the first two; the
  // receipt-printing hook is global, so it is saved here for TearDown.
  void SetUp() override {
    ComArquivos::SetUp();
    m_a = Escreve(Padrao() + QStringLiteral("11144477735/2013/11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
                  Declaracao("DECPF|11144477735|ANA SOUZA|"));
    m_b = Escreve(Padrao() + QStringLiteral("00000000191/2013/00000000191-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
                  Declaracao("DECPF|00000000191|JOSE|"));
    Escreve(Padrao() + QStringLiteral("52998224725/2013/52998224725-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
            Declaracao("DECPF|52998224725|JOAO|"));
    Grava(Padrao() + QStringLiteral("52998224725/2013/52998224725-TOLV-2014-2013-ORIGI-NORMAL.REC"), "recibo");
    InstalaPrograma();
    m_recibosAntes = PontosEntrada::doPrograma().recibos;
    m_assistente = std::make_unique<TFoAssistTransmissao>();
  }
  // The wizard is destroyed before the hook it may call is put back.
  void TearDown() override {
    m_assistente.reset();
    PontosEntrada::doPrograma().recibos = m_recibosAntes;
    ComArquivos::TearDown();
  }
  // Reads the enabled state of one of the wizard's panel buttons.
  bool Habilitado(TFormAssistNovo::Botao b) const { return m_assistente->PainelBotao(b)->isEnabled(); }

  std::unique_ptr<TFoAssistTransmissao> m_assistente;
  QString m_a, m_b;
  // Same type as the hook, so any function set by a test can be restored.
  decltype(PontosEntrada::recibos) m_recibosAntes;
};

using Botao = TFormAssistNovo::Botao;

// Starts on page 1 with the folder field showing the default folder.
TEST_F(TransmissionWizard, WithoutCertificateFromFolderToResult) {
  EXPECT_EQ(m_assistente->PaginaAtual(), 1);
  EXPECT_EQ(m_assistente->EdArquivo()->text(), Padrao());
  m_assistente->BtnAvancarClick();
  ASSERT_EQ(m_assistente->PaginaAtual(), 2);
  TFrPesquisaDeclaracoes* pesquisa = m_assistente->Pesquisa();
  EXPECT_EQ(pesquisa->Geradas().quantidade(), 2);
  // Nothing selected: Avançar is unavailable, and Enter does nothing.
  EXPECT_FALSE(m_assistente->AvancarHabilitado());
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 2);
  // AlternaSelecao toggles: selecting row 1 twice leaves nothing selected.
  pesquisa->AlternaSelecao(1);
  EXPECT_TRUE(m_assistente->AvancarHabilitado());
  pesquisa->AlternaSelecao(1);
  EXPECT_FALSE(m_assistente->AvancarHabilitado());
  pesquisa->AlternaSelecao(1);
  // Selected row 1 then row 0, so the rows come out as m_a then m_b.
  pesquisa->AlternaSelecao(0);
  m_assistente->BtnAvancarClick();
  ASSERT_EQ(m_assistente->PaginaAtual(), 3);
  // Row 0 is 00000000191 (the list is ordered by number): in the order of selection.
  EXPECT_EQ(m_assistente->Resultado()->Linhas(), QStringList({QStringLiteral("20") + m_a, QStringLiteral("20") + m_b}));
  // With the certificate box unchecked the call log carries "|0|".
  EXPECT_TRUE(Chamadas().contains(QStringLiteral("|0|")));
  // On the result page only Concluir can be used.
  EXPECT_TRUE(Habilitado(Botao::Concluir));
  EXPECT_FALSE(Habilitado(Botao::Cancelar));
  EXPECT_FALSE(Habilitado(Botao::Voltar));

  // Closing asks about the receipts; "Sim" hands them to the receipts' printing.
  QStringList impressos;
  // Replaces the printing hook to capture the list it receives.
  PontosEntrada::doPrograma().recibos = [&](const QStringList& recibos, bool, const QString&, const MostraAviso&) {
    impressos = recibos;
  };
  // The message box answers "Não" unless told otherwise.
  m_caixa.responde(ResultadoMensagem::Sim);
  m_assistente->BtnOKClick();
  EXPECT_EQ(m_assistente->result(), int(QDialog::Accepted));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?"));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Confirmação"));
  // The receipts passed on are the .REC paths beside each delivered file, in row order.
  EXPECT_EQ(impressos, QStringList({m_a.chopped(3) + QStringLiteral("REC"), m_b.chopped(3) + QStringLiteral("REC")}));
}

TEST_F(TransmissionWizard, ReceiptWithoutPrintingAvailableSaysThereIsNone) {
  // With no printing hook, "Sim" brings a second box instead of printing.
  PontosEntrada::doPrograma().recibos = nullptr;
  m_assistente->BtnAvancarClick();
  m_assistente->Pesquisa()->AlternaSelecao(0);
  m_assistente->BtnAvancarClick();
  m_caixa.responde(ResultadoMensagem::Sim);
  m_assistente->BtnOKClick();
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Recibo de entrega: ")));
}

TEST_F(TransmissionWizard, OnlyWarningsWithoutReceiptQuestion) {
  // m_a answered 1004 gets a "40" row, and with no "20" row closing asks nothing.
  Responde(m_a, 1004, "Aguarde o processamento.");
  m_assistente->BtnAvancarClick();
  m_assistente->Pesquisa()->AlternaSelecao(1);
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->Resultado()->Linhas(), QStringList{QStringLiteral("40") + m_a});
  m_assistente->BtnOKClick();
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// With the certificate box checked, Avançar first shows page 4, and the hand-over carries "|1|".
TEST_F(TransmissionWizard, WithCertificateGoesThroughTheNoticeAndDeliversWithTheMark) {
  m_assistente->findChild<QCheckBox*>(QStringLiteral("CheckCertDigi"))->setChecked(true);
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 4);
  EXPECT_TRUE(Habilitado(Botao::Voltar));
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 2);
  // Voltar goes back the way it came.
  m_assistente->BtnRetornarClick();
  // Voltar from page 2 returns to page 4 because that is the page it came from.
  EXPECT_EQ(m_assistente->PaginaAtual(), 4);
  m_assistente->BtnAvancarClick();
  m_assistente->Pesquisa()->AlternaSelecao(0);
  m_assistente->BtnAvancarClick();
  EXPECT_TRUE(Chamadas().startsWith(m_b + QStringLiteral("|1|")));
}

TEST_F(TransmissionWizard, EmptyInvalidOrMissingDefaultFolder) {
  QLineEdit* pasta = m_assistente->EdArquivo();
  // Empty: "Não" stays, "Sim" searches the default folder.
  pasta->clear();
  // Empty field with the default "Não" answer: the wizard stays on page 1.
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 1);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Nenhum local foi informado. Procurar no local padrão do sistema?"));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Procurar Declaração"));
  m_caixa.responde(ResultadoMensagem::Sim);
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 2);
  EXPECT_EQ(m_assistente->Pesquisa()->Geradas().quantidade(), 2);
  // Back to page 1 for the next case.
  m_assistente->BtnRetornarClick();

  // Another folder that does not exist.
  m_caixa.limpa();
  pasta->setText(m_raiz.path() + QStringLiteral("/nao/existe"));
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 1);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Local inválido ou inexistente"));

  // The default folder is made when missing.
  QDir(Padrao()).removeRecursively();
  pasta->setText(Padrao());
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->PaginaAtual(), 2);
  EXPECT_TRUE(QDir(Padrao()).exists());
  EXPECT_EQ(m_assistente->Pesquisa()->Geradas().quantidade(), 0);
}

// A new folder typed on page 2 needs EdArquivoChange and then AtualizaPesquisa to search again.
TEST_F(TransmissionWizard, AnotherFolderSearchesAgain) {
  m_assistente->BtnAvancarClick();
  m_assistente->Pesquisa()->AlternaSelecao(0);
  QLineEdit* pasta = m_assistente->EdArquivo();
  pasta->setText(Padrao() + QStringLiteral("11144477735/2013"));
  m_assistente->EdArquivoChange();
  m_assistente->AtualizaPesquisa();
  // The subfolder holds one file; the earlier selection is dropped and the changed-folder mark is
  // cleared.
  EXPECT_EQ(m_assistente->Pesquisa()->Geradas().quantidade(), 1);
  EXPECT_FALSE(m_assistente->AvancarHabilitado());
  EXPECT_FALSE(m_assistente->PastaAlterada());

  // A folder that does not exist: "Sim" goes back to the default one.
  pasta->setText(m_raiz.path() + QStringLiteral("/nao/existe"));
  m_assistente->EdArquivoChange();
  m_caixa.responde(ResultadoMensagem::Sim);
  m_assistente->AtualizaPesquisa();
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Local inválido ou não informado. Procurar no local padrão do sistema?"));
  EXPECT_EQ(pasta->text(), Padrao());
  EXPECT_EQ(m_assistente->Pesquisa()->Geradas().quantidade(), 2);
}

TEST_F(TransmissionWizard, LinksOpenThePageInTheBrowser) {
  // ShellFalso records the URLs opened; the wizard is shown before clicking and hidden after.
  ShellFalso shell;
  m_assistente->show();
  QTest::mouseClick(m_assistente->findChild<QLabel*>(QStringLiteral("LbSite")), Qt::LeftButton);
  auto* doResultado = m_assistente->Resultado()->findChild<QLabel*>(QStringLiteral("LbSite"));
  QTest::mouseClick(doResultado, Qt::LeftButton);
  // Both labels, on the wizard and inside the result frame, open kSiteInternet.
  EXPECT_EQ(shell.abertos(), QList<QUrl>({QUrl(kSiteInternet), QUrl(kSiteInternet)}));
  m_assistente->hide();
}

TEST_F(TransmissionWizard, WithoutProgramSaysItIsNotInstalled) {
  // Removes the settings file that SetUp's InstalaPrograma wrote.
  QFile::remove(m_sistema.filePath(QStringLiteral("kal-von.ini")));
  m_assistente->BtnAvancarClick();
  m_assistente->Pesquisa()->AlternaSelecao(0);
  m_assistente->BtnAvancarClick();
  EXPECT_EQ(m_assistente->Resultado()->Aviso(), kNaoInstalado);
  m_assistente->BtnOKClick();
  // Nothing was delivered, so closing shows no box.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

}  // namespace

}  // namespace transmissao_testes
