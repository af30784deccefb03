#pragma once

#include <QBuffer>

#include <algorithm>
#include <limits>
#include <memory>

#include "plataforma/relatorio/PaginasRelatorio.h"

// While it lives, the report pages kept beyond memory go to a disk of `capacidade` bytes of its
// own: writes go through until it is full, and the one that does not fit writes what fits and
// fails, as on a full disk. A negative capacity: the file cannot even be made.
class DiscoPequeno {
 public:
  explicit DiscoPequeno(qint64 capacidade = std::numeric_limits<qint64>::max())
      : m_anterior(relatorio::DefineArquivoPaginas([this]() -> std::unique_ptr<QIODevice> {
          ++arquivos;
          if (m_capacidade < 0) return nullptr;
          auto arquivo = std::make_unique<Arquivo>(m_capacidade);
          arquivo->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
          return arquivo;
        })),
        m_capacidade(capacidade) {}
  ~DiscoPequeno() { relatorio::DefineArquivoPaginas(std::move(m_anterior)); }
  DiscoPequeno(const DiscoPequeno&) = delete;
  DiscoPequeno& operator=(const DiscoPequeno&) = delete;

  // For the files made from now on.
  void defineCapacidade(qint64 capacidade) { m_capacidade = capacidade; }

  // Files asked for so far.
  int arquivos = 0;

 private:
  class Arquivo : public QBuffer {
   public:
    explicit Arquivo(qint64 capacidade) : m_capacidade(capacidade) {}

   protected:
    qint64 writeData(const char* dados, qint64 tamanho) override {
      const qint64 cabe = std::max<qint64>(0, m_capacidade - pos());
      if (cabe == 0) {
        setErrorString(QStringLiteral("Não há espaço disponível no dispositivo"));
        return -1;
      }
      return QBuffer::writeData(dados, std::min(tamanho, cabe));
    }

   private:
    qint64 m_capacidade;
  };

  relatorio::ArquivoPaginas m_anterior;
  qint64 m_capacidade;
};
