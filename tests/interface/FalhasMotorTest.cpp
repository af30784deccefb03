// A failure of the engine at each road the user takes to a declaration (creating, opening,
// importing into, writing, verifying and repairing it): what the user reads starts with a sentence
// of the program's that says what could not be done, the engine's own words come after it as the
// detail, and every sentence ends before the next one starts.

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "EmpresaNaJanela.h"
#include "InicioFalso.h"
#include "JanelaNoIndice.h"
#include "PaginaFalsa.h"
#include "controles/ExibicaoErros.h"
#include "controles/PontosEntrada.h"
#include "copia/ReparoBanco.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/TVerificacaoPendencias.h"
#include "interface/AcoesPrincipal.h"
#include "interface/TFoAbreDeclaracao.h"
#include "interface/TTolv2014.h"
#include "logica/IndicePrincipal.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/ArquivoIni.h"
#include "plataforma/sistema/Cp1252.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "relatorios/gui/TFrComprovante.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"
#include "validador/ImportacaoTeste.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TSessaoImportacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace falhas_motor_testes {

namespace {

using importacao_teste::kBanco;
using importacao_teste::kCnpj;

const QString kModelo = QStringLiteral("TOLV2014PD.FDB");

// The engine's failures a test makes: a procedure gone, one that raises, a row that a trigger
// refuses, an attachment refused at its start, a header the engine's tools refuse.
const QString kExcecao = QStringLiteral("CREATE EXCEPTION TESTE_FALHA 'falha de teste';\n");
const QString kSemCabecalho = QStringLiteral("DROP PROCEDURE INCLUI_ATU_TOLV;");
const QString kIndicadoresFalham = kExcecao + QStringLiteral(
    "SET TERM ^ ;\n"
    "ALTER PROCEDURE VERIFICA_INDICADORES (INADMFC_I INTEGER, INPROCESSO_I INTEGER, INPS_I INTEGER,\n"
    "  INREM_I VARCHAR(1))\n"
    "RETURNS (RESULTADO VARCHAR(1), IN_PF_PJ_O VARCHAR(1), NR_PF_PJ_O VARCHAR(14), AN_RETENCA_O VARCHAR(4),\n"
    "  INADMFC_O INTEGER, INPROCESSO_O INTEGER, INPS_O INTEGER, INREM_O VARCHAR(1))\n"
    "AS BEGIN EXCEPTION TESTE_FALHA; END^\n"
    "SET TERM ; ^");
const QString kItensRecusados = kExcecao + QStringLiteral(
    "SET TERM ^ ;\n"
    "CREATE TRIGGER TESTE_FALHA_ITEM FOR TOLV_ITENS BEFORE INSERT AS BEGIN EXCEPTION TESTE_FALHA; END^\n"
    "SET TERM ; ^");
const QString kSemBeneficiariosAnteriores = QStringLiteral("DROP PROCEDURE BUSCA_BENEFICIARIO_RRA_ANT;");
const QString kConexaoRecusada = kExcecao + QStringLiteral(
    "SET TERM ^ ;\n"
    "CREATE TRIGGER TESTE_FALHA_CONEXAO ON CONNECT AS BEGIN EXCEPTION TESTE_FALHA; END^\n"
    "SET TERM ; ^");

enum class Entrada {
  Nova,                // Declaração > Nova, its dialog's OK
  AbreDialogo,         // the open dialog's OK
  AbreJanela,          // the main window showing the declaration loaded
  AbreJanelaPaginas,   // the same, past its indicators: the pages' first reading
  ImportaNova,         // the import into a new declarant
  ImportaExistente,    // the import into a declaration that exists
  ImportaSemCabecalho, // the import into a declaration whose header the database refuses
  Grava,               // the writing
  Verifica,            // the pendency verification
  Repara,              // the repair
  Comprovantes,        // the income statements of every beneficiary, from the print menu
};

struct Caso {
  const char* nome;
  Entrada entrada;
  const char* frase;     // what the user reads first
  const char* motor;     // a part of the engine's own text, after it
  const char* seguinte;  // the sentence after the engine's text, when one follows
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class EngineFailureAtEachEntryPoint : public testing::TestWithParam<Caso>, protected ComJanelaNoIndice {
 protected:
  void TearDown() override { PontosEntrada::doPrograma() = PontosEntrada{}; }

  QString Banco() const { return m_pasta.dados() + u'/' + kBanco; }

  // The company declaration of 2013 the import's files name, in the index with its database,
  // every connection closed afterwards.
  void CriaDeclaracao() {
    {
      TColecaoTolv indice;
      TErros erros;
      TTolv t;
      t.SetErros(&erros);
      t.GetContribuinte().SetNi(kCnpj);
      t.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA EXEMPLO LTDA"));
      t.GetEstabelecimentoResponsavel().SetNi(kCnpj);
      t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
      indice.Inclui(t);
      t.LiberaItens();
    }
    TColecao::FechaConexoes();
    ASSERT_TRUE(QFile::exists(Banco()));
  }

  QString Executa(Entrada entrada) {
    switch (entrada) {
      case Entrada::Nova: return Nova();
      case Entrada::AbreDialogo: return AbreDialogo();
      case Entrada::AbreJanela: return AbreJanela(kIndicadoresFalham);
      case Entrada::AbreJanelaPaginas: return AbreJanela(kSemBeneficiariosAnteriores, true);
      case Entrada::ImportaNova: return Importa(kModelo, kItensRecusados);
      case Entrada::ImportaExistente: return Importa(kBanco, kItensRecusados);
      case Entrada::ImportaSemCabecalho: return Importa(kBanco, kSemCabecalho);
      case Entrada::Grava: return Grava();
      case Entrada::Verifica: return Verifica();
      case Entrada::Repara: return Repara();
      case Entrada::Comprovantes: return ImprimeComprovantes();
    }
    return {};
  }

  // A template without the header's procedure: the new database made from it refuses the header.
  QString Nova() {
    m_pasta.roda(kModelo, kSemCabecalho);
    m_caixa.limpa();
    m_caixa.responde(ResultadoMensagem::Sim);
    EXPECT_FALSE(empresa_na_janela::CriaPelaNova(kCnpj));
    // Nothing was made: no database under its name, no row in the index.
    EXPECT_FALSE(QFile::exists(Banco()));
    EXPECT_EQ(m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")), "0");
    return m_caixa.chamadas().empty() ? QString() : m_caixa.ultima().texto;
  }

  QString AbreDialogo() {
    CriaDeclaracao();
    m_pasta.roda(kBanco, kSemCabecalho);
    TColecaoTolv indice;
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    QString texto;
    {
      TFoAbreDeclaracao dialogo(tolv, indice, QStringLiteral("Abrir declaração"));
      EXPECT_TRUE(dialogo.Lista()->Abre());
      EXPECT_TRUE(dialogo.SelecionaDeclaracao(kCnpj, QStringLiteral("2013")));
      m_caixa.limpa();
      dialogo.OKBtnClick();
      EXPECT_NE(dialogo.result(), QDialog::Accepted);
      if (!m_caixa.chamadas().empty()) texto = m_caixa.ultima().texto;
    }
    tolv.LiberaItens();
    return texto;
  }

  // With `paginaComprovantes`, the income-statement page as the program has it, whose first
  // reading at the opening makes the declaration's beneficiary collection.
  QString AbreJanela(const QString& quebra, bool paginaComprovantes = false) {
    CriaDeclaracao();
    m_pasta.roda(kBanco, quebra);
    MostraJanela([paginaComprovantes](TFrDeclaracao& conteiner) {
      if (paginaComprovantes)
        conteiner.RegistraPagina(TFrDeclaracao::Comprovante, [](QWidget* pai) { return new TFrComprovante(pai); });
    });
    empresa_na_janela::CarregaEmpresa(*m_janela, kCnpj);
    m_caixa.limpa();
    // As the open dialog's step runs it: inside an event's guard.
    bool aberta = true;
    GuardaEventos::executa([&] { aberta = m_janela->AbrirDeclaracao(); });
    EXPECT_FALSE(aberta);
    EXPECT_FALSE(m_janela->DeclaracaoAberta());
    // Pages an opening made before the refusal are gone with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PaginaFalsa::vivas(), 0);
    EXPECT_FALSE(m_janela->FrDeclaracao()->PaginasAbertas());
    return m_caixa.chamadas().empty() ? QString() : m_caixa.ultima().texto;
  }

  // A file of three beneficiaries into the declarant's declaration (a new one, made from the
  // template), after `quebra` ran on `banco`.
  QString Importa(const QString& banco, const QString& quebra) {
    if (banco == kBanco) CriaDeclaracao();
    m_pasta.roda(banco, quebra);
    const QString arquivo = m_pasta.caminho() + QStringLiteral("/entrada.txt");
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Cp1252::codifica(importacao_teste::Declaracao(importacao_teste::Beneficiarios(3)).join(QStringLiteral("\r\n")) +
                             QStringLiteral("\r\n")));
    f.close();
    TSessaoImportacao sessao(m_pasta.dados() + QStringLiteral("/TEMP/dec.log"));
    sessao.Dados().SetMostraAviso(ExibeAviso);
    EXPECT_EQ(sessao.Execucao().ImportaArquivo(arquivo), TExecucaoImportacao::Fim::Falhou);
    sessao.Dados().FechaLog();
    return sessao.Execucao().Erro();
  }

  QString Grava() {
    CriaDeclaracao();
    m_pasta.roda(kBanco, kConexaoRecusada);
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetNi(kCnpj);
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    TArquivoTolv gravador;
    PedidoGravacao pedido;
    pedido.Arquivo = m_pasta.caminho() + QStringLiteral("/gravadas/") + kCnpj + QStringLiteral(".DEC");
    pedido.Banco = Banco();
    const ResultadoGravacao resultado = gravador.GravaArquivo(pedido, tolv);
    EXPECT_TRUE(resultado.Falhou());
    return resultado.falha;
  }

  QString Verifica() {
    CriaDeclaracao();
    m_pasta.roda(kBanco, kSemCabecalho);
    TVerificacaoPendencias verificacao;
    verificacao.SetDeclaracoes({QStringLiteral("2013") + kCnpj.left(12)});
    int contador = 0;
    EXPECT_FALSE(verificacao.ExecutarVerificacao(contador));
    // A run that could not be made is none without pendencies: the writing stops on it.
    EXPECT_FALSE(verificacao.SemPendencias());
    return verificacao.FalhaLista();
  }

  // A header the engine's tools refuse: its oldest transaction after the next one.
  QString Repara() {
    CriaDeclaracao();
    QFile f(Banco());
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.seek(28));
    const char depoisDaProxima[4] = {char(0xF0), char(0xFF), char(0xFF), char(0x7F)};
    EXPECT_EQ(f.write(depoisDaProxima, 4), 4);
    f.close();
    ReparoBanco reparo(m_pasta.dados(), kBanco);
    EXPECT_EQ(reparo.Executa([](const QString&) {}, [] { return false; }), ReparoBanco::Fim::Falhou);
    return reparo.Mensagem();
  }

  // The main window on the declaration, its print menu through the print wizard to the statements'
  // run as the program registers it, on a declaration whose statements cannot be read.
  QString ImprimeComprovantes() {
    CriaDeclaracao();
    m_pasta.roda(kBanco, QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '%1')").arg(kCnpj));
    MostraJanela();
    empresa_na_janela::CarregaEmpresa(*m_janela, kCnpj);
    EXPECT_TRUE(m_janela->AbrirDeclaracao());
    m_pasta.roda(kBanco, QStringLiteral("DROP PROCEDURE BUSCA_COMPROV_PF"));
    PontosEntrada& entradas = PontosEntrada::doPrograma();
    entradas.assistenteRelatorios = ExecutaAssistenteRelatorios;
    entradas.relatorio(IdRelatorio::Comprovantes) = [](const PedidoRelatorio& p) {
      TFoImprComprovante::ImprimirComprovantes(p.tolv, p.beneficiario, p.visualiza, p.aviso, p.apostrofoViraBranco);
    };
    ArquivoIni(m_pasta.dados() + QStringLiteral("/Tolv.ini"))
        .grava(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QStringLiteral("Imprimir"));
    m_caixa.limpa();
    m_janela->Acoes().acao(Acao::actImpCompRendTodos)->trigger();
    // The declaration stays open, and the next print runs.
    EXPECT_TRUE(m_janela->DeclaracaoAberta());
    return m_caixa.chamadas().empty() ? QString() : m_caixa.ultima().texto;
  }

};

TEST_P(EngineFailureAtEachEntryPoint, SaysWhatCouldNotBeDoneThenTheEnginesText) {
  const Caso& c = GetParam();
  const QString texto = Executa(c.entrada);
  const QString frase = QString::fromUtf8(c.frase);
  EXPECT_TRUE(texto.startsWith(frase)) << texto.toStdString();
  EXPECT_GE(texto.indexOf(QString::fromUtf8(c.motor)), frase.size()) << texto.toStdString();
  if (c.seguinte) {
    EXPECT_TRUE(texto.contains(QStringLiteral(". ") + QString::fromUtf8(c.seguinte))) << texto.toStdString();
  }
  EXPECT_TRUE(texto.endsWith(u'.')) << texto.toStdString();
  // Nothing was ended for it: each of these failures leaves the program running.
  EXPECT_EQ(m_guarda.fins(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, EngineFailureAtEachEntryPoint,
    testing::Values(
        Caso{"NewDeclaration", Entrada::Nova, "Não foi possível criar a declaração. Mensagem retornada: ",
             "INCLUI_ATU_TOLV", nullptr},
        Caso{"OpenDialog", Entrada::AbreDialogo, "Não foi possível abrir a declaração. Mensagem retornada: ",
             "INCLUI_ATU_TOLV", nullptr},
        Caso{"OpenInTheWindow", Entrada::AbreJanela, "Não foi possível abrir a declaração. Mensagem retornada: ",
             "falha de teste", nullptr},
        Caso{"OpenInTheWindowItsPages", Entrada::AbreJanelaPaginas,
             "Não foi possível abrir a declaração. Mensagem retornada: ", "BUSCA_BENEFICIARIO_RRA_ANT", nullptr},
        Caso{"ImportIntoANewDeclarant", Entrada::ImportaNova, "A importação não pôde ser concluída: ",
             "falha de teste", nullptr},
        // What the declaration keeps is the summary's to say, under this.
        Caso{"ImportIntoAnExistingDeclaration", Entrada::ImportaExistente, "A importação não pôde ser concluída: ",
             "falha de teste", nullptr},
        Caso{"ImportIntoADeclarationWhoseHeaderIsRefused", Entrada::ImportaSemCabecalho,
             "A análise do arquivo não pôde ser concluída: ", "INCLUI_ATU_TOLV", nullptr},
        Caso{"Writing", Entrada::Grava, "Não foi possível gravar a declaração.\n", "falha de teste", nullptr},
        Caso{"Verification", Entrada::Verifica,
             "Não foi possível verificar a declaração 11.444.777/0001-61, ano-calendário 2013. Mensagem retornada: ",
             "INCLUI_ATU_TOLV", nullptr},
        Caso{"Repair", Entrada::Repara,
             "Não foi possível concluir a verificação de consistência do banco de dados ", "O programa gfix falhou: ",
             nullptr},
        Caso{"IncomeStatements", Entrada::Comprovantes,
             "Não foi possível imprimir os comprovantes de rendimentos. Mensagem retornada: ", "BUSCA_COMPROV_PF",
             nullptr}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace falhas_motor_testes
