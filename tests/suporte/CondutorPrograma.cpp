// Preloaded into the built program (LD_PRELOAD) by a test, drives it through its windows alone, as
// a user would, so that what the program does around them (its main, its handlers) is what runs:
//
//   TOLV_CONDUTOR_ARQUIVO  the file to import: the news window is closed, "Importar dados" chosen in
//                          the initial dialog, the file typed into the import wizard and its pages
//                          passed with Avançar
//   TOLV_CONDUTOR_SINAL    a file written once the wizard stores (its import bar moved): the test
//                          then does what it came for, a signal to the process
//
// A message box is answered with its first button, its text written to stderr first ("caixa: ").
// Without TOLV_CONDUTOR_ARQUIVO nothing is done.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Pedido {
  QString arquivo;
  QString sinal;
};

Pedido& Pedidos() {
  static Pedido pedido;
  return pedido;
}

// What happens on each window, once: clicks are queued, so that the tick that asked returns and keeps
// looking while a click runs its own loops (a modal dialog, the import's pass).
class Condutor : public QObject {
 public:
  explicit Condutor(QObject* dono) : QObject(dono) {
    auto* relogio = new QTimer(this);
    relogio->setInterval(50);
    connect(relogio, &QTimer::timeout, this, [this] { Olha(); });
    relogio->start();
  }

 private:
  template <class T = QWidget>
  static T* Filho(QWidget* janela, const char* nome) {
    T* w = janela->findChild<T*>(QString::fromLatin1(nome));
    return w && w->isVisible() ? w : nullptr;
  }
  static bool Pronto(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
  void Depois(std::function<void()> acao) { QTimer::singleShot(0, this, std::move(acao)); }
  static void Clica(QAbstractButton* botao) {
    if (botao) botao->click();
  }

  void Olha() {
    for (QWidget* janela : QApplication::topLevelWidgets()) {
      if (!janela->isVisible()) continue;
      const QString nome = janela->objectName();
      if (nome == u"FormMessageTolv")
        Caixa(janela);
      else if (nome == u"FoNovidade" && !m_novidade)
        Fecha(janela, m_novidade);
      else if (nome == u"FoInicial" && !m_inicial)
        Inicial(janela);
      else if (nome == u"FoAssistImportacao2010")
        Assistente(janela);
    }
  }

  void Caixa(QWidget* caixa) {
    for (const QPointer<QWidget>& vista : m_caixas)
      if (vista == caixa) return;
    m_caixas.emplace_back(caixa);
    const QLabel* texto = caixa->findChild<QLabel*>(QStringLiteral("Label1"));
    std::fprintf(stderr, "caixa: %s\n", texto ? qPrintable(texto->text()) : "");
    std::fflush(stderr);
    QAbstractButton* primeiro = nullptr;
    for (QAbstractButton* b : caixa->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled()) {
        primeiro = b;
        break;
      }
    QPointer<QAbstractButton> botao(primeiro);
    Depois([botao] { Clica(botao); });
  }

  void Fecha(QWidget* janela, bool& feito) {
    feito = true;
    QPointer<QWidget> alvo(janela);
    Depois([alvo] {
      if (alvo) alvo->close();
    });
  }

  void Inicial(QWidget* dialogo) {
    auto* importa = Filho<QAbstractButton>(dialogo, "RbImporta");
    auto* ok = Filho<QAbstractButton>(dialogo, "OKBtn");
    if (!Pronto(importa) || !ok) return;
    m_inicial = true;
    QPointer<QAbstractButton> a(importa), b(ok);
    Depois([a, b] {
      Clica(a);
      Clica(b);
    });
  }

  void Assistente(QWidget* assistente) {
    auto* avancar = Filho<QAbstractButton>(assistente, "SpeedBtnNext");
    const bool podeAvancar = Pronto(avancar) && Pronto(avancar->parentWidget());
    if (Filho(assistente, "Panel1")) {
      if (!m_arquivoDado) {
        auto* edicao = Filho<QLineEdit>(assistente, "EdArquivo");
        if (!edicao) return;
        m_arquivoDado = true;
        QPointer<QLineEdit> e(edicao);
        const QString arquivo = Pedidos().arquivo;
        Depois([e, arquivo] {
          if (e) e->setText(arquivo);
        });
      } else if (podeAvancar && m_avancos == 0) {
        Avanca(avancar);
      }
    } else if (Filho(assistente, "Panel4")) {
      if (podeAvancar && m_avancos == 1) Avanca(avancar);
    } else if (Filho(assistente, "Panel6") && !m_sinalizado) {
      auto* barra = Filho<QProgressBar>(assistente, "Gauge4");
      if (!barra || barra->value() <= barra->minimum()) return;
      m_sinalizado = true;
      QFile sinal(Pedidos().sinal);
      if (sinal.open(QIODevice::WriteOnly)) sinal.write("armazenando\n");
    }
  }

  void Avanca(QAbstractButton* avancar) {
    ++m_avancos;
    QPointer<QAbstractButton> b(avancar);
    Depois([b] { Clica(b); });
  }

  std::vector<QPointer<QWidget>> m_caixas;
  bool m_novidade = false;
  bool m_inicial = false;
  bool m_arquivoDado = false;
  int m_avancos = 0;
  bool m_sinalizado = false;
};

void Instala() {
  // Goes with the application, which owns it.
  new Condutor(QCoreApplication::instance());
}

// Before the program's first library call: the application object, once made, runs Instala.
const bool instalado = [] {
  Pedidos().arquivo = QString::fromLocal8Bit(qgetenv("TOLV_CONDUTOR_ARQUIVO"));
  Pedidos().sinal = QString::fromLocal8Bit(qgetenv("TOLV_CONDUTOR_SINAL"));
  // The tools the program starts are not driven.
  unsetenv("LD_PRELOAD");
  if (!Pedidos().arquivo.isEmpty()) qAddPreRoutine(Instala);
  return true;
}();

}  // namespace
