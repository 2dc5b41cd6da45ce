#pragma once

// The doubly linked lists of contact edges and joint edges that each body heads.
namespace lumen::Keelson::Physics2D {

template <typename Edge>
void LinkAtHead(Edge*& head, Edge& edge) {
  edge.Prev = nullptr;
  edge.Next = head;
  if (head) head->Prev = &edge;
  head = &edge;
}

// Does nothing for an edge that is in no list.
template <typename Edge>
void Unlink(Edge*& head, Edge& edge) {
  if (edge.Prev) edge.Prev->Next = edge.Next;
  if (edge.Next) edge.Next->Prev = edge.Prev;
  if (head == &edge) head = edge.Next;
  edge.Prev = edge.Next = nullptr;
}

}  // namespace lumen::Keelson::Physics2D
