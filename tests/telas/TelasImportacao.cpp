#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

#include "Telas.h"
#include "controles/ArteTolv.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/PastaProgramaTemp.h"
#include "validador/ImportacaoTeste.h"
#include "validador/LogAchados.h"
#include "validador/TArquivoDados.h"
#include "validador/TFoRelatoErrosImp2010.h"
#include "validador/TSessaoImportacao.h"
#include "validador/gui/TFoAssistImportacao2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_importacao_testes {

namespace {

using namespace importacao_teste;

QString Escreve(const QString& pasta, const QString& nome, const QStringList& linhas) {
  const QString caminho = pasta + u'/' + nome;
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly))
    f.write(Cp1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  return caminho;
}

// A declaration with findings of several kinds: a name refused, a value with letters, a
// complementary text of a beneficiary the declaration does not hold.
QStringList ComAchados() {
  QStringList corpo = Beneficiarios(6);
  corpo << QStringLiteral("BPFDEC|12345678909|MARIA D'AVILA||") << Mensal(QStringLiteral("RTRT"), {QStringLiteral("12A")})
        << QStringLiteral("INF|98765432100|SEM LINHA|");
  return Declaracao(corpo, QStringLiteral("DECPJ|11444777000161|PADARIA PAO QUENTE LTDA|0|11144477735|N|N|S|S|S|N|N||"));
}

}  // namespace

TOLV_TELAS(Importacao) {
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  const QString dir = pasta->caminho();
  const QString limpo = Escreve(dir, QStringLiteral("padaria.dec"),
                                Declaracao(Beneficiarios(4), QStringLiteral("DECPJ|11444777000161|PADARIA PAO QUENTE "
                                                                            "LTDA|0|11144477735|N|N|S|S|S|N|N||")));
  const QString achados = Escreve(dir, QStringLiteral("achados.dec"), ComAchados());
  const QString outro = Escreve(dir, QStringLiteral("outro.txt"), {QStringLiteral("TOLV|2010|2009|N||XYZ|")});
  const QString semResponsavel = Escreve(dir, QStringLiteral("semresponsavel.dec"), {kCabecalho, kDecpj});
  const QString vazio = dir + QStringLiteral("/vazio.dec");
  if (QFile f(vazio); f.open(QIODevice::WriteOnly)) f.close();
  {
    TColecaoTolv indice;
    const QString log = dir + QStringLiteral("/DADOS/TEMP/dec.log");
    auto novo = [&](TSessaoImportacao& sessao) {
      auto a = std::make_unique<TFoAssistImportacao2010>(sessao, indice);
      a->resize(780, 500);
      return a;
    };
    // The first page of the report of a run, with its log closed.
    auto salvaRelatorio = [&](TSessaoImportacao& sessao, const QString& nome) {
      sessao.Dados().FechaLog();
      TArquivoDados& d = sessao.Dados();
      TFoRelatoErrosImp2010 relatorio(d.CaminhoLog(), d.NiDeclarante, d.NomeDeclarante, RelatorioImportacao::TotaisDe(d),
                                      true, ArteTolv::imagemInicial().toImage());
      QLabel pagina;
      pagina.setPixmap(telas::PrimeiraPagina(relatorio.Relatorio()));
      pagina.resize(pagina.pixmap().size());
      ctx.salva(pagina, nome);
    };
    {
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010"));
      // Each name typed, and typing stopped.
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(outro);
      a->ConfereArquivoDigitado();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-leiauteinvalido"));
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(vazio);
      a->ConfereArquivoDigitado();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-arquivovazio"));
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(limpo);
      a->ConfereArquivoDigitado();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-arquivo"));
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-declaracao"));
      // The progress page as it shows while the passes run.
      a->MostraPagina(6);
      a->findChild<QProgressBar*>(QStringLiteral("Gauge1"))->setValue(1000);
      a->findChild<QProgressBar*>(QStringLiteral("Gauge4"))->setValue(420);
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-progresso"));
      a->MostraPagina(4);
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-resumo"));
      a->hide();
    }
    {
      // The same declarant again: its stored data locked, then the question on each stored line.
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(achados);
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-declaracaoexistente"));
      auto* relogio = new QTimer(a.get());
      relogio->setInterval(5);
      bool salvo = false;
      QObject::connect(relogio, &QTimer::timeout, relogio, [&] {
        if (!a->PainelConflitoVisivel()) return;
        relogio->stop();
        if (!salvo) {
          salvo = true;
          ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-conflito"));
          a->findChild<QRadioButton*>(QStringLiteral("RBComplementa"))->click();
          ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-conflitoescolhido"));
          a->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(3);
          ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-conflitoisentos"));
          a->findChild<QCheckBox*>(QStringLiteral("CBTodosReg"))->setChecked(true);
        }
        a->BtnAvancarClick();
        relogio->start();
      });
      relogio->start();
      a->BtnAvancarClick();
      relogio->stop();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-resumoerros"));
      a->hide();
      // The report of that run, its first page.
      salvaRelatorio(sessao, QStringLiteral("TFoRelatoErrosImp2010"));
    }
    {
      // The same declarant once more, stopped at the first question: the summary tells what this run
      // stored and that the declaration keeps the rest, and the report says it too.
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(limpo);
      a->BtnAvancarClick();
      auto* relogio = new QTimer(a.get());
      relogio->setInterval(5);
      QObject::connect(relogio, &QTimer::timeout, relogio, [&] {
        if (!a->PainelConflitoVisivel()) return;
        relogio->stop();
        a->CancelBtnClick();
      });
      relogio->start();
      a->BtnAvancarClick();
      relogio->stop();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-resumointerrompido"));
      a->hide();
      salvaRelatorio(sessao, QStringLiteral("TFoRelatoErrosImp2010-interrompido"));
    }
    {
      // A file without its trailer: nothing imported, what the analysis refused counted.
      QStringList corpo = Beneficiarios(3, 100);
      corpo << QStringLiteral("BPFDEC|12345678900|NOME QUALQUER||") << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")});
      const QString semFim = Escreve(dir, QStringLiteral("semfim.dec"), QStringList{kCabecalho, kRespo, kDecpj} + corpo);
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(semFim);
      a->BtnAvancarClick();
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-semtrailer"));
      a->hide();
    }
    {
      // The stop at 5,000 errors, told on the summary.
      QStringList corpo{QStringLiteral("IDREC|0561|")};
      for (int i = 0; i < 5100; ++i) corpo << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")});
      const QString erros = Escreve(dir, QStringLiteral("erros.dec"), Declaracao(corpo));
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(erros);
      a->BtnAvancarClick();
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-limiteerros"));
      a->hide();
    }
    {
      // The folder of the findings log unusable (a file stands in its place): the summary says what
      // could not be created, and offers no report.
      const QString bloqueio = dir + QStringLiteral("/DADOS/BLOQUEADA");
      if (QFile f(bloqueio); f.open(QIODevice::WriteOnly)) f.close();
      TSessaoImportacao sessao(bloqueio + QStringLiteral("/dec.log"), &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(limpo);
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-semlog"));
      a->hide();
    }
    {
      // The disk under the findings log fills midway: the summary says which file and why, points
      // to no report; the report printed anyway says its list is not whole.
      LogAchados::DefineEspacoLivre(150);
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(achados);
      a->BtnAvancarClick();
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-logcheio"));
      a->hide();
      salvaRelatorio(sessao, QStringLiteral("TFoRelatoErrosImp2010-logincompleto"));
      LogAchados::DefineEspacoLivre(-1);
      // A log the report cannot read: after the rows it says that the list is not whole.
      const QString ilegivel = dir + QStringLiteral("/DADOS/TEMP/ilegivel.log");
      QDir().mkpath(ilegivel);
      RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(sessao.Dados());
      totais.falhaLog.clear();
      TFoRelatoErrosImp2010 relatorio(ilegivel, sessao.Dados().NiDeclarante, sessao.Dados().NomeDeclarante, totais,
                                      true, ArteTolv::imagemInicial().toImage());
      QLabel pagina;
      pagina.setPixmap(telas::PrimeiraPagina(relatorio.Relatorio()));
      pagina.resize(pagina.pixmap().size());
      ctx.salva(pagina, QStringLiteral("TFoRelatoErrosImp2010-leituraincompleta"));
    }
    {
      // A header the pre-analysis refuses: the summary at once, the report offered.
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(semResponsavel);
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-falhou"));
      a->hide();
      // Its report: nothing of the file was imported.
      salvaRelatorio(sessao, QStringLiteral("TFoRelatoErrosImp2010-nadaimportado"));
    }
    {
      // Into the bakery's declaration pushed past the largest amount from outside: the record that
      // would add to that sum refused, the summaries that cannot be rebuilt told on the summary.
      pasta->roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET VL_RENDIME_JAN = 900000000000000"));
      const QString alem =
          Escreve(dir, QStringLiteral("alem.dec"),
                  Declaracao(Beneficiarios(1, 200),
                             QStringLiteral("DECPJ|11444777000161|PADARIA PAO QUENTE LTDA|0|11144477735|N|N|S|S|S|N|N||")));
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(alem);
      a->BtnAvancarClick();
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-resumosnaorefeitos"));
      a->hide();
      salvaRelatorio(sessao, QStringLiteral("TFoRelatoErrosImp2010-resumosnaorefeitos"));
    }
    {
      // A link another user left under the findings log's name, to a file of the user: the log is
      // made anew in its place, and the summary of a run that went well tells it.
      const QString doUsuario = dir + QStringLiteral("/anotacoes.txt");
      if (QFile f(doUsuario); f.open(QIODevice::WriteOnly)) f.write("anotações do usuário\n");
      QFile::remove(log);
      QFile::link(doUsuario, log);
      const QString loja = Escreve(
          dir, QStringLiteral("loja.dec"),
          Declaracao(Beneficiarios(3, 300),
                     QStringLiteral("DECPJ|%1|LOJA DA ESQUINA LTDA|0|11144477735|N|N|N|N|N|N|N||").arg(Cnpj("112223330001"))));
      TSessaoImportacao sessao(log, &indice);
      auto a = novo(sessao);
      a->findChild<QLineEdit*>(QStringLiteral("EdArquivo"))->setText(loja);
      a->BtnAvancarClick();
      a->BtnAvancarClick();
      ctx.salva(*a, QStringLiteral("TFoAssistImportacao2010-resumologsubstituido"));
      a->hide();
    }
  }
  TColecao::FechaConexoes();
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_importacao_testes
