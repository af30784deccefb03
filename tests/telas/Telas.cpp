/*
 * Draws the program's screens into PNG files, one set per named group. registra keeps each group's
 * drawing function in a map keyed by name, and main runs every group, or only those named on the
 * command line, in name order with one shared Contexto. Contexto shows a window, grabs it into a
 * PNG in the output folder and keeps the name it saved. PrimeiraPagina and SalvaPagina draw report
 * pages; SalvaPagina puts the page in a label so it is saved the same way as a window.
 */
#include "Telas.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "controles/PaletaTolv.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/InicioProcesso.h"
#include "suporte/PastaProgramaTemp.h"

namespace telas {

namespace {

// Built on its first call, so a registra run during static initialization still finds the map
// ready.
std::map<std::string, Desenho>& Grupos() {
  static std::map<std::string, Desenho> grupos;
  return grupos;
}

}  // namespace

// Registering a name twice keeps only the later drawing.
bool registra(const char* grupo, Desenho desenho) {
  Grupos()[grupo] = std::move(desenho);
  return true;
}

Contexto::Contexto(QString pastaSaida) : m_saida(std::move(pastaSaida)) { QDir().mkpath(m_saida); }

Contexto::~Contexto() { delete m_pasta; }

PastaProgramaTemp& Contexto::pasta() {
  // The program folder is made only when a group first asks for it, and is deleted with the
  // context.
  if (!m_pasta) m_pasta = new PastaProgramaTemp(true);
  return *m_pasta;
}

void Contexto::salva(QWidget& janela, const QString& nome) {
  janela.show();
  // Layouts and deferred work (timers of zero, posted events) settle before the picture.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QPixmap imagem = janela.grab();
  const QString arquivo = m_saida + u'/' + nome + QStringLiteral(".png");
  // A failure here throws, and main counts it as that group's failure without stopping the others.
  if (imagem.isNull() || !imagem.save(arquivo)) throw std::runtime_error("não gravou " + arquivo.toStdString());
  m_salvas << nome;
}

QPixmap PrimeiraPagina(relatorio::Relatorio& rel) {
  relatorio::PaginasRelatorio paginas;
  rel.prepara(paginas);
  QPixmap imagem(rel.folha().size().toSize());
  imagem.fill(Qt::white);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  relatorio::DesenhaPagina(p, paginas.pagina(1), 1.0);
  return imagem;
}

void SalvaPagina(Contexto& ctx, const relatorio::PaginaRelatorio& pagina, const QSizeF& folha, qreal escala, const QString& nome) {
  // The image is the sheet times the scale: a 600×800 sheet at scale 2 gives 1200×1600 pixels.
  QImage imagem((folha * escala).toSize(), QImage::Format_RGB32);
  imagem.fill(Qt::white);
  {
    // The painter is scoped so it finishes drawing before the image is read.
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    relatorio::DesenhaPagina(p, pagina, escala);
  }
  QLabel rotulo;
  rotulo.setPixmap(QPixmap::fromImage(imagem));
  rotulo.resize(imagem.size());
  ctx.salva(rotulo, nome);
}

}  // namespace telas

// telas <pasta de saída> [grupo...]: draws every group, or the ones named.
int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Closing a grabbed window must not end the application before the remaining groups run.
  QApplication::setQuitOnLastWindowClosed(false);
  // The look the program gives itself at start.
  PaletaTolv::aplicaNaAplicacao();
  const QStringList argumentos = app.arguments();
  if (argumentos.size() < 2) {
    std::fputs("uso: telas <pasta de saída> [grupo...]\n", stderr);
    return 2;
  }
  const QStringList escolhidos = argumentos.mid(2);
  // No window of the program may wait for an answer while it is drawn.
  CaixaMensagemFalsa caixa;
  telas::Contexto contexto(argumentos[1]);
  int falhas = 0;
  for (auto& [nome, desenho] : telas::Grupos()) {
    // With no group named, every group is drawn.
    if (!escolhidos.isEmpty() && !escolhidos.contains(QString::fromStdString(nome))) continue;
    try {
      desenho(contexto);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", nome.c_str(), e.what());
      ++falhas;
    }
  }
  QTextStream(stdout) << contexto.salvas().size() << " telas em " << argumentos[1] << '\n';
  // The exit code is 1 if any group threw, even when others were saved.
  return falhas ? 1 : 0;
}
