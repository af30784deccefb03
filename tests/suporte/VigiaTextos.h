#pragma once

// Watches the texts the reports draw: none may be wider than its box (AmbienteTextos, for every
// test of a program that draws reports: the reports', the import's, the delivery's), and, while a
// VigiaSobreposicao lives, no two texts of one page may touch or overlap (a caption run into its
// value, two amounts read as one).

#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "plataforma/relatorio/Relatorio.h"

namespace relatorios_teste {

// What one report may lose to rounding of the font's measures.
inline constexpr qreal kFolgaTexto = 0.5;
// The least room between two texts side by side: they must not read as one.
inline constexpr qreal kVaoTextos = 2.0;

inline QString Onde(const relatorio::Relatorio& r) {
  return QStringLiteral("\"%1\", página %2").arg(r.tituloDocumento()).arg(r.numeroPagina());
}

// Installed for the whole test program: a text wider than its box fails the running test.
class AmbienteTextos : public testing::Environment {
 public:
  void SetUp() override {
    m_anterior = relatorio::DefineObservadorTexto(
        [](const relatorio::Relatorio& r, const QString& texto, const QRectF& caixa, const QRectF& ocupado) {
          if (ocupado.width() > caixa.width() + kFolgaTexto)
            ADD_FAILURE() << "texto mais largo que sua caixa em " << Onde(r).toStdString() << ": \""
                          << texto.toStdString() << "\" ocupa " << ocupado.width() << " de " << caixa.width();
        });
  }
  void TearDown() override { relatorio::DefineObservadorTexto(std::move(m_anterior)); }

 private:
  relatorio::ObservadorTexto m_anterior;
};

// While it lives, keeps the texts of every page drawn; Verifica fails the test for each pair of
// texts of one page that touch.
class VigiaSobreposicao {
 public:
  VigiaSobreposicao() {
    m_anterior = relatorio::DefineObservadorTexto(
        [this](const relatorio::Relatorio& r, const QString& texto, const QRectF& caixa, const QRectF& ocupado) {
          if (m_anterior) m_anterior(r, texto, caixa, ocupado);
          if (!texto.trimmed().isEmpty()) m_paginas[r.numeroPagina()].push_back({texto, ocupado, Onde(r)});
        });
  }
  ~VigiaSobreposicao() { relatorio::DefineObservadorTexto(std::move(m_anterior)); }
  VigiaSobreposicao(const VigiaSobreposicao&) = delete;
  VigiaSobreposicao& operator=(const VigiaSobreposicao&) = delete;

  void Verifica() const {
    for (const auto& [pagina, textos] : m_paginas) {
      (void)pagina;
      for (size_t i = 0; i < textos.size(); ++i)
        for (size_t j = i + 1; j < textos.size(); ++j) {
          const QRectF& a = textos[i].ocupado;
          const QRectF& b = textos[j].ocupado;
          // On one line: they share more than half of the lower one's height.
          const qreal vertical = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
          if (vertical <= std::min(a.height(), b.height()) / 2) continue;
          if (a.right() + kVaoTextos <= b.left() || b.right() + kVaoTextos <= a.left()) continue;
          ADD_FAILURE() << "textos que se tocam em " << textos[i].onde.toStdString() << ": \""
                        << textos[i].texto.toStdString() << "\" e \"" << textos[j].texto.toStdString() << "\"";
        }
    }
  }

 private:
  struct Desenhado {
    QString texto;
    QRectF ocupado;
    QString onde;
  };
  relatorio::ObservadorTexto m_anterior;
  std::map<int, std::vector<Desenhado>> m_paginas;
};

}  // namespace relatorios_teste
